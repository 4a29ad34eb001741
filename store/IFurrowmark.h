#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/InstallationDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/ResultSet.h"

namespace crop {

// A list or key query's answer: whether its statement ran to its end, the rows it gave
// when it did, and why not when it did not. Only a statement that ran and gave no rows is
// an empty list. Copied and moved whole, rows or failure, and never from or to anything
// that could drop one of them.
class RecordSet {
  public:
    // No store answered: the statement never ran, as with an instance that was not set.
    RecordSet() : m_failure{db::FileFault::Other, platform::objectNotSet()} {}
    // The statement ran and gave `rows`.
    explicit RecordSet(db::ResultSet rows) : m_rows(std::move(rows)), m_ran(true) {}
    // The statement did not run to its end, for `failure`.
    explicit RecordSet(db::Failure failure) : m_failure(std::move(failure)) {}

    bool ran() const { return m_ran; }
    // The rows it gave; none when it did not run.
    const db::ResultSet& rows() const { return m_rows; }
    db::ResultSet& rows() { return m_rows; }
    // Why it did not run to its end; no error when it ran.
    const db::Failure& failure() const { return m_failure; }

  private:
    db::ResultSet m_rows;
    db::Failure m_failure;
    bool m_ran = false;
};

// What the record store instances of one session of the program share. Every window
// makes an instance of its own, so what must last the session can't live in one.
struct StoreSession {
    // What the session's reads that did not run to their end have told the user; the same
    // notices tell start-up's page check and the reports' reads.
    installation::ReadNotices reads;
};

// The record store's interface, shared by the program and the library `Crop`. Its order
// is the order of the members in the vtable that both sides compile against; append new
// members only at the end and raise kInterfaceVersion with any change.
//
// Record arrays are passed by reference: `Clean` doubles the single quotes and removes the
// NULs of their text elements in place. Writers and deleters answer true only when their
// change was committed; no member hands an error to its caller. A date is stored as the day
// and the time of day it holds, whatever its zone: a day alone comes as its midnight in
// Qt::UTC (a local midnight is skipped on some days). An update given a null date leaves
// the stored date as it is. A member called while another member of the same instance is
// running (its question on screen) is refused as a failure of its own.
//
// An update or a delete of a listed record is given its record number and `lngID`, the `ID`
// of the stored row its fields were loaded from, which the table never gives again. It
// changes that row only if it still bears the number, within its one transaction: where
// the number has gone, stands twice, or now names another row (another program removed the
// record and a new one took its number), it changes nothing and fails, telling which.
class IFurrowmark {
  public:
    virtual ~IFurrowmark() = default;

    // The instance's connection; null after a failed creation. Closed between calls.
    virtual const db::Connection* conDataBase() const = 0;
    virtual QString strFunction() const = 0;
    virtual void setStrFunction(const QString& label) = 0;
    // The connection string without the database password.
    virtual QString strConnect() const = 0;

    virtual bool AddOwner(QStringList& strText) = 0;
    virtual bool UpdateOwner(QStringList& strText) = 0;
    virtual RecordSet LoadOwner() = 0;
    virtual RecordSet LoadCrop() = 0;
    virtual RecordSet LoadWeather() = 0;
    virtual RecordSet LoadSeedType() = 0;
    virtual bool AddSupplier(QStringList& strTextAdd) = 0;
    virtual bool AddExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                             const QDateTime& datDate) = 0;
    virtual bool UpdateExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                                const QDateTime& datDate, qint64 lngID) = 0;
    virtual bool UpdateSupplier(QStringList& strText, qint64 lngID) = 0;
    // The add form hands its cost as a variant: a number, or text that reads as one.
    virtual bool AddSeed(QStringList& strText, const std::vector<int>& intNumbers,
                         const QVariant& sngmoney, double sngRate, const QDateTime& datDate) = 0;
    virtual bool UpdateSeed(QStringList& strText, const std::vector<int>& intNumbers,
                            double sngmoney, double sngRate, const QDateTime& datDate,
                            qint64 lngID) = 0;
    virtual bool AddChemical(QStringList& strText, const std::vector<int>& intNumbers,
                             const QVariant& sngmoney, double sngRate,
                             const QDateTime& datDate) = 0;
    virtual bool UpdateChemical(QStringList& strText, const std::vector<int>& intNumbers,
                                double sngmoney, double sngRate, const QDateTime& datDate,
                                qint64 lngID) = 0;
    virtual bool AddFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                               const QVariant& sngmoney, double sngRate,
                               const QDateTime& datDate) = 0;
    virtual bool UpdateFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                                  double sngmoney, double sngRate, const QDateTime& datDate,
                                  qint64 lngID) = 0;
    virtual RecordSet GetNewExpID() = 0;
    virtual RecordSet GetNewSupplierID() = 0;
    virtual RecordSet GetNewSeedID() = 0;
    virtual RecordSet GetNewChemID() = 0;
    virtual RecordSet GetNewFertID() = 0;
    virtual RecordSet GetNewWeatherID() = 0;
    virtual RecordSet RefreshFarmProfile() = 0;
    virtual RecordSet RefreshSuppliers() = 0;
    virtual RecordSet RefreshWeather() = 0;
    virtual RecordSet RefreshExpenses() = 0;
    virtual RecordSet RefreshSeed() = 0;
    virtual RecordSet RefreshFert() = 0;
    virtual RecordSet RefreshChem() = 0;
    virtual RecordSet LoadSuppliers() = 0;
    virtual RecordSet LoadExpenses() = 0;
    virtual RecordSet LoadSeed() = 0;
    virtual RecordSet LoadChem() = 0;
    virtual RecordSet LoadFert() = 0;
    virtual bool DeleteSeed(QString& strID, qint64 lngID) = 0;
    virtual bool DeleteWeather(QString& strID, qint64 lngID) = 0;
    virtual bool DeleteFert(QString& strID, qint64 lngID) = 0;
    virtual bool DeleteChem(QString& strID, qint64 lngID) = 0;
    virtual bool DeleteExpense(QString& strID, qint64 lngID) = 0;
    virtual bool DeleteSupplier(QString& strID, qint64 lngID) = 0;
    virtual bool AddWeather(QStringList& strText, const QDateTime& datDate) = 0;
    virtual bool UpdateWeather(QStringList& strText, const QDateTime& datDate, qint64 lngID) = 0;
    // Doubles every single quote and removes every NUL of `strText` in place; gives that
    // text without its leading and trailing blanks.
    virtual QString Clean(QString& strText) = 0;
};

inline constexpr int kInterfaceVersion = 7;

// The library's exported factory: a new instance, or nullptr when the caller was built
// against another version of the interface. The caller owns the instance. An instance
// given a session tells the session of every read that fails; one without keeps its reads
// silent, and its answers alone say why.
using CreateFurrowmarkFunction = IFurrowmark* (*)(int interfaceVersion,
                                                  std::shared_ptr<StoreSession> session);
inline constexpr char kCreateFurrowmarkSymbol[] = "CropCreateFurrowmark";

}  // namespace crop
