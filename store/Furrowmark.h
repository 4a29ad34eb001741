#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Error.h"
#include "store/IFurrowmark.h"

namespace ui {
struct Message;
}

namespace crop {

// The record store. Every member that touches the database opens the instance's
// connection, runs its one statement in a transaction of its own and closes the
// connection again before it returns, on every path.
class Furrowmark final : public IFurrowmark {
  public:
    // Names the database and reads the password setting of the installation in `folder`,
    // the folder that holds the library. Opens nothing. Its reads that fail are told in
    // `session`; without one they stay silent.
    explicit Furrowmark(QString folder, std::shared_ptr<StoreSession> session = {});
    ~Furrowmark() override;

    const db::Connection* conDataBase() const override { return m_conDataBase.get(); }
    QString strFunction() const override { return m_strFunction; }
    void setStrFunction(const QString& label) override { m_strFunction = label; }
    QString strConnect() const override { return m_strConnect; }

    bool AddOwner(QStringList& strText) override;
    bool UpdateOwner(QStringList& strText) override;
    RecordSet LoadOwner() override;
    RecordSet LoadCrop() override;
    RecordSet LoadWeather() override;
    RecordSet LoadSeedType() override;
    bool AddSupplier(QStringList& strTextAdd) override;
    bool AddExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                     const QDateTime& datDate) override;
    bool UpdateExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                        const QDateTime& datDate, qint64 lngID) override;
    bool UpdateSupplier(QStringList& strText, qint64 lngID) override;
    bool AddSeed(QStringList& strText, const std::vector<int>& intNumbers, const QVariant& sngmoney,
                 double sngRate, const QDateTime& datDate) override;
    bool UpdateSeed(QStringList& strText, const std::vector<int>& intNumbers, double sngmoney,
                    double sngRate, const QDateTime& datDate, qint64 lngID) override;
    bool AddChemical(QStringList& strText, const std::vector<int>& intNumbers,
                     const QVariant& sngmoney, double sngRate, const QDateTime& datDate) override;
    bool UpdateChemical(QStringList& strText, const std::vector<int>& intNumbers, double sngmoney,
                        double sngRate, const QDateTime& datDate, qint64 lngID) override;
    bool AddFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                       const QVariant& sngmoney, double sngRate, const QDateTime& datDate) override;
    bool UpdateFertilizer(QStringList& strText, const std::vector<int>& intNumbers, double sngmoney,
                          double sngRate, const QDateTime& datDate, qint64 lngID) override;
    RecordSet GetNewExpID() override;
    RecordSet GetNewSupplierID() override;
    RecordSet GetNewSeedID() override;
    RecordSet GetNewChemID() override;
    RecordSet GetNewFertID() override;
    RecordSet GetNewWeatherID() override;
    RecordSet RefreshFarmProfile() override;
    RecordSet RefreshSuppliers() override;
    RecordSet RefreshWeather() override;
    RecordSet RefreshExpenses() override;
    RecordSet RefreshSeed() override;
    RecordSet RefreshFert() override;
    RecordSet RefreshChem() override;
    RecordSet LoadSuppliers() override;
    RecordSet LoadExpenses() override;
    RecordSet LoadSeed() override;
    RecordSet LoadChem() override;
    RecordSet LoadFert() override;
    bool DeleteSeed(QString& strID, qint64 lngID) override;
    bool DeleteWeather(QString& strID, qint64 lngID) override;
    bool DeleteFert(QString& strID, qint64 lngID) override;
    bool DeleteChem(QString& strID, qint64 lngID) override;
    bool DeleteExpense(QString& strID, qint64 lngID) override;
    bool DeleteSupplier(QString& strID, qint64 lngID) override;
    bool AddWeather(QStringList& strText, const QDateTime& datDate) override;
    bool UpdateWeather(QStringList& strText, const QDateTime& datDate, qint64 lngID) override;
    QString Clean(QString& strText) override;

    // How a writer or deleter names itself when it fails.
    struct Member {
        const char* failureLabel;  // strFunction and the error box's last line
        const char* logLabel;      // the error-log block's label line
        int titleIndent;           // the log's title indentation when it creates the file
    };
    // A kind of record: its table, its writers and the columns both its statements are
    // made from; and the arguments a writer hands on. Defined with the kinds' tables.
    struct RecordKind;
    struct RecordArguments;
    enum class Statement { Add, Update };

  private:
    // Fills the statement's values once the transaction is open; false fails the call.
    using ValueBuilder = std::function<bool(QVariantList& values, platform::Error& error)>;
    // The stored row a keyed change is for: the one the caller's fields were loaded from,
    // by its record number's column and its `ID`, which the table never gives again.
    struct ChosenRow {
        QString table;
        QString keyColumn;
        qint64 id;
    };
    enum class WriteOutcome { Committed, Declined, Failed };

    // Reads `columns` of every row of `table`; `member` names the reader in the log when
    // its read fails.
    RecordSet read(const char* table, const char* columns, const char* member);
    // A connection keyed with the password setting as it is now, so that a password put
    // right, or a settings file put back, counts from the next call on.
    void renewConnection();
    RecordSet queryKey(const QString& sql, const char* failureLabel);
    bool write(const Member& member, const QString& sql, const ValueBuilder& build,
               const std::optional<ChosenRow>& chosen, const QString* confirmation = nullptr);
    // The statement in a transaction of its own, which is rolled back unless it committed
    // and closed on every return; `error` says why it failed. The statement of a `chosen`
    // row ends in "WHERE <key>=? AND ID=?": the builder binds the key last, the ID follows.
    WriteOutcome writeThrough(const QString& sql, const ValueBuilder& build,
                              const std::optional<ChosenRow>& chosen, const QString* confirmation,
                              platform::Error& error);
    // Logs the failure and shows the error box; gives false.
    bool fail(const Member& member, const platform::Error& error);
    bool remove(const Member& member, const char* table, const char* keyColumn,
                const char* question, QString& strID, qint64 lngID);
    // `storedRow`: the `ID` of the row an update is for (the owner's one row is found by
    // none).
    bool writeRecord(const RecordKind& kind, Statement statement, const RecordArguments& record,
                     qint64 storedRow = 0);
    void showErrorBox(const platform::Error& error) const;
    // A text value as it is bound: cleaned through the interface (which changes the
    // caller's element), with the doubled quotes undone, since binding needs no escaping.
    QVariant text(QString& element);

    QString m_folder;
    QString m_strConnect;
    QString m_strFunction;
    std::unique_ptr<db::Connection> m_conDataBase;
    std::shared_ptr<StoreSession> m_session;
    // A member is running: its question may be on screen, its transaction open.
    bool m_inCall = false;
};

}  // namespace crop
