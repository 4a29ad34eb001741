#include "store/Furrowmark.h"

#include <QLocale>
#include <cmath>

#include "platform/Installation.h"
#include "platform/InstallationDatabase.h"
#include "platform/Text.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"
#include "store/Amounts.h"
#include "store/ErrorLog.h"
#include "store/RecordLayouts.h"

namespace crop {

using platform::Error;
namespace errors = platform::errors;

struct Furrowmark::ApplicationKind {
    const char* name;  // the word in the table's and the kind's column names
    Member add;
    Member update;
};

namespace {

const QString kLibraryTitle = QStringLiteral("Crop");
const QString kRateName = QStringLiteral("rate per acre");

constexpr Furrowmark::Member kAddOwner{"AddOwner", "AddOwner - DLL Function", 14};
constexpr Furrowmark::Member kUpdateOwner{"UpdateOwner", "UpdateOwner - DLL Function", 13};
constexpr Furrowmark::Member kAddSupplier{"AddSupplier", "AddSupplier - DLL Function", 13};
constexpr Furrowmark::Member kUpdateSupplier{"UpdateSupplier", "UpdateSupplier - DLL Function", 13};
constexpr Furrowmark::Member kAddExpenses{"AddExpenses", "AddExpenses - DLL Function", 13};
constexpr Furrowmark::Member kUpdateExpenses{"UpdateExpenses", "UpdateExpenses - DLL Function", 13};
constexpr Furrowmark::Member kAddWeather{"AddWeather", "AddWeather - DLL Function", 14};
constexpr Furrowmark::Member kUpdateWeather{"UpdateWeather", "UpdateWeather - DLL Function", 13};
constexpr Furrowmark::Member kDeleteSeed{"DeleteSeed", "Delete Seed - DLL Function", 13};
constexpr Furrowmark::Member kDeleteWeather{"DeleteWeather", "Delete Weather - DLL Function", 13};
constexpr Furrowmark::Member kDeleteFert{"DeleteFertilizer", "Delete Fertilizer - DLL Function",
                                         13};
constexpr Furrowmark::Member kDeleteChem{"DeleteChemical", "Delete Chemical - DLL Function", 13};
constexpr Furrowmark::Member kDeleteExpense{"DeleteExpense", "Delete Expense - DLL Function", 13};
constexpr Furrowmark::Member kDeleteSupplier{"DeleteSupplier", "Delete Supplier - DLL Function",
                                             13};

const Furrowmark::ApplicationKind kSeed{"Seed",
                                        {"AddSeed", "AddSeed - DLL Function", 13},
                                        {"UpdateSeed", "UpdateSeed - DLL Function", 13}};
const Furrowmark::ApplicationKind kChem{"Chem",
                                        {"AddChemical", "AddChemical - DLL Function", 13},
                                        {"UpdateChemical", "UpdateChemical - DLL Function", 13}};
const Furrowmark::ApplicationKind kFert{
    "Fert",
    {"AddFertilizer", "AddFertilizer - DLL Function", 13},
    {"UpdateFertilizer", "UpdateFertilizer - DLL Function", 13}};

Error objectNotSet() {
    return {errors::ObjectNotSet, QStringLiteral("Object variable or With block variable not set")};
}

// Record arrays are read by position; a shorter array is refused before anything is read.
bool hasElements(qsizetype size, qsizetype needed, Error& error) {
    if (size >= needed) return true;
    error = {errors::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
    return false;
}

// Dates are stored as ISO text: the date alone at midnight exactly (a date picker's
// date), otherwise with the local time of day to the second.
bool dateValue(const QDateTime& date, QVariant& value, Error& error) {
    if (!date.isValid()) {
        error = {errors::TypeMismatch, QStringLiteral("Type mismatch: the date is not valid")};
        return false;
    }
    // The text has four digits of year; Qt writes no text at all for other years.
    if (date.date().year() < 1 || date.date().year() > 9999) {
        error = {errors::TypeMismatch,
                 QStringLiteral("Type mismatch: the date is outside the years 1 to 9999")};
        return false;
    }
    const QTime time = date.time();
    value = time.hour() == 0 && time.minute() == 0 && time.second() == 0 && time.msec() == 0
                ? date.date().toString(Qt::ISODate)
                : date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return true;
}

QVariant now() {
    QVariant value;
    Error ignored;
    dateValue(QDateTime::currentDateTime(), value, ignored);
    return value;
}

// NaN and infinity are no amounts: the database would keep NULL or infinity and report
// a save that did not keep the number. An amount the forms would refuse is refused here
// too, or its record could not be saved back.
bool numberValue(double number, const QString& what, QVariant& value, Error& error) {
    if (!std::isfinite(number)) {
        error = {errors::TypeMismatch,
                 QStringLiteral("Type mismatch: the %1 is not a finite number").arg(what)};
        return false;
    }
    if (std::fabs(number) > kLargestAmount) {
        error = {errors::Overflow, QStringLiteral("Overflow: the %1 lies beyond %2 either way")
                                       .arg(what, QString::number(kLargestAmount, 'f', 2))};
        return false;
    }
    value = number;
    return true;
}

// The add forms hand their cost as a variant: a number, or text in the user's or the
// C locale that reads as one. Anything else fails the call.
bool costValue(const QVariant& cost, QVariant& value, Error& error) {
    bool ok = false;
    double amount = 0;
    if (cost.isValid() && !cost.isNull()) {
        if (cost.typeId() == QMetaType::QString) {
            const QString text = platform::trimBlanks(cost.toString());
            amount = QLocale().toDouble(text, &ok);
            if (!ok) amount = QLocale::c().toDouble(text, &ok);
        } else if (cost.canConvert<double>() && cost.typeId() != QMetaType::QDateTime &&
                   cost.typeId() != QMetaType::QDate && cost.typeId() != QMetaType::Bool) {
            amount = cost.toDouble(&ok);
        }
    }
    if (!ok) {
        error = {errors::TypeMismatch, QStringLiteral("Type mismatch: the cost is not a number")};
        return false;
    }
    return numberValue(amount, QStringLiteral("cost"), value, error);
}

// The ten amounts of an expense, in the order of their columns.
bool expenseAmounts(const std::vector<double>& sngmoney, QVariantList& values, Error& error) {
    static const char* const kColumns[] = {"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                                           "Maint", "Repairs", "Utils", "Parts", "Other"};
    if (!hasElements(static_cast<qsizetype>(sngmoney.size()), ExpenseAmount::kCosts, error))
        return false;
    for (std::size_t i = 0; i < 10; ++i) {
        QVariant amount;
        if (!numberValue(sngmoney[i], QStringLiteral("%1 cost").arg(QLatin1String(kColumns[i])),
                         amount, error))
            return false;
        values << amount;
    }
    return true;
}

QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

}  // namespace

Furrowmark::Furrowmark(QString folder) : m_folder(std::move(folder)) {
    // The password stays out of the connection string, which can be read back.
    m_strConnect = QStringLiteral("Provider=SQLCipher;Data Source=%1;")
                       .arg(installation::databasePath(m_folder));

    m_conDataBase = installation::databaseConnection(m_folder, db::OpenMode::ReadWrite);
    if (m_conDataBase) return;

    // Without the password setting the instance is left without a connection; every
    // later call fails at its first step.
    ui::critical(QStringLiteral("The database cannot be found!  If the database has been ") +
                     ui::crlf +
                     QStringLiteral("moved it must be relocated back to the original folder! "),
                 kLibraryTitle);
    appendErrorLogEntry(
        m_folder,
        {ErrorLogBlock::ClassInitialize, QStringLiteral("Initialize Database Connection"), 14},
        {errors::FileNotFound,
         QStringLiteral("The database password setting was not found in furrowmark.ini")});
}

Furrowmark::~Furrowmark() {
    if (m_conDataBase) m_conDataBase->close();
}

QString Furrowmark::Clean(QString& strText) {
    strText.replace(QLatin1Char('\''), QStringLiteral("''"));
    strText.remove(QChar(u'\0'));
    return platform::trimBlanks(strText);
}

QVariant Furrowmark::text(QString& element) {
    QString cleaned = Clean(element);
    return cleaned.replace(QStringLiteral("''"), QStringLiteral("'"));
}

void Furrowmark::showErrorBox(const Error& error) const {
    ui::critical(QStringLiteral("ERROR # ") + QString::number(error.number) + ui::crlf + ui::crlf +
                     error.description + ui::crlf + QStringLiteral("In the Dynamic Link Library") +
                     ui::crlf + QStringLiteral("Function: ") + m_strFunction,
                 kLibraryTitle);
}

// --- Readers and key queries ---------------------------------------------------------

RecordSet Furrowmark::read(const QString& sql) {
    // Readers ignore the failure of each step and go on; a statement that did not run
    // gives no result set.
    if (!m_conDataBase) return std::nullopt;
    db::Transaction transaction(*m_conDataBase);
    RecordSet rows = m_conDataBase->execute(sql);
    if (m_conDataBase->inTransaction()) transaction.commit();
    return rows;
}

RecordSet Furrowmark::queryKey(const QString& sql, const char* failureLabel) {
    Error error = objectNotSet();
    RecordSet rows;
    if (m_conDataBase) {
        db::Transaction transaction(*m_conDataBase);
        if (transaction.begun()) rows = m_conDataBase->execute(sql);
        if (rows && transaction.commit()) return rows;
        error = m_conDataBase->lastError();
    }
    // The connection is closed before the box is shown.
    m_strFunction = QString::fromLatin1(failureLabel);
    showErrorBox(error);
    return rows;
}

RecordSet Furrowmark::LoadOwner() { return read(QStringLiteral("SELECT * FROM tblOwner;")); }
RecordSet Furrowmark::LoadCrop() {
    return read(QStringLiteral("SELECT CropType FROM tblCropType;"));
}
RecordSet Furrowmark::LoadWeather() { return read(QStringLiteral("SELECT * FROM tblWeather;")); }
RecordSet Furrowmark::LoadSeedType() {
    return read(QStringLiteral("SELECT SeedType FROM tblSeedType;"));
}
RecordSet Furrowmark::LoadSuppliers() { return read(QStringLiteral("SELECT * FROM tblSupplier;")); }
RecordSet Furrowmark::LoadExpenses() { return read(QStringLiteral("SELECT * FROM tblExpense;")); }
RecordSet Furrowmark::LoadSeed() { return read(QStringLiteral("SELECT * FROM tblSeed;")); }
RecordSet Furrowmark::LoadChem() { return read(QStringLiteral("SELECT * FROM tblChem;")); }
RecordSet Furrowmark::LoadFert() { return read(QStringLiteral("SELECT * FROM tblFert;")); }

RecordSet Furrowmark::RefreshFarmProfile() {
    return read(QStringLiteral("SELECT OwnerID FROM tblOwner;"));
}
RecordSet Furrowmark::RefreshSuppliers() {
    return read(QStringLiteral("SELECT SupplierID FROM tblSupplier;"));
}
RecordSet Furrowmark::RefreshWeather() {
    return read(QStringLiteral("SELECT WeatherID FROM tblWeather;"));
}
RecordSet Furrowmark::RefreshExpenses() {
    return read(QStringLiteral("SELECT ExpID FROM tblExpense;"));
}
RecordSet Furrowmark::RefreshSeed() { return read(QStringLiteral("SELECT SeedID FROM tblSeed;")); }
RecordSet Furrowmark::RefreshFert() { return read(QStringLiteral("SELECT FertID FROM tblFert;")); }
RecordSet Furrowmark::RefreshChem() { return read(QStringLiteral("SELECT ChemID FROM tblChem;")); }

RecordSet Furrowmark::GetNewExpID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewExpID] FROM tblExpense"), "GetNewExpID");
}
RecordSet Furrowmark::GetNewSupplierID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewSupplierID] FROM tblSupplier"),
                    "GetNewSupplierID");
}
RecordSet Furrowmark::GetNewSeedID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewSeedID] FROM tblSeed"), "GetNewSeedID");
}
RecordSet Furrowmark::GetNewChemID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewChemID] FROM tblChem"), "GetNewChemID");
}
RecordSet Furrowmark::GetNewFertID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewFertID] FROM tblFert"), "GetNewFertID");
}
RecordSet Furrowmark::GetNewWeatherID() {
    return queryKey(QStringLiteral("SELECT MAX(ID) AS [NewWeatherID] FROM tblWeather"),
                    "GetNewWeatherID");
}

// --- Writers and deleters ------------------------------------------------------------

bool Furrowmark::fail(const Member& member, const Error& error) {
    appendErrorLogEntry(
        m_folder,
        {ErrorLogBlock::StoreMember, QString::fromLatin1(member.logLabel), member.titleIndent},
        error);
    m_strFunction = QString::fromLatin1(member.failureLabel);
    showErrorBox(error);
    return false;
}

bool Furrowmark::write(const Member& member, const QString& sql, const ValueBuilder& build,
                       KeyedRow keyedRow, const QString* confirmation) {
    Error error;
    switch (writeThrough(sql, build, keyedRow, confirmation, error)) {
        case WriteOutcome::Committed:
            return true;
        case WriteOutcome::Declined:
            return false;
        case WriteOutcome::Failed:
            break;
    }
    // Logged and shown once the connection is closed: no lock is held while the box waits.
    return fail(member, error);
}

Furrowmark::WriteOutcome Furrowmark::writeThrough(const QString& sql, const ValueBuilder& build,
                                                  KeyedRow keyedRow, const QString* confirmation,
                                                  Error& error) {
    if (!m_conDataBase) {
        error = objectNotSet();
        return WriteOutcome::Failed;
    }
    db::Connection& connection = *m_conDataBase;
    const auto failed = [&] {
        error = connection.lastError();
        return WriteOutcome::Failed;
    };
    db::Transaction transaction(connection);
    if (!transaction.begun()) return failed();

    QVariantList values;
    if (!build(values, error)) return WriteOutcome::Failed;
    if (!connection.execute(sql, values)) return failed();
    // A keyed change that found no row changed nothing; saying it succeeded would be a lie.
    if (keyedRow == KeyedRow::Required && connection.changes() == 0) {
        error = {errors::NoCurrentRecord,
                 QStringLiteral("No record has the key \"%1\".")
                     .arg(platform::visibleControls(values.constLast().toString()))};
        return WriteOutcome::Failed;
    }
    if (confirmation &&
        !ui::question(*confirmation, QStringLiteral("** WARNING **"), ui::DefaultAnswer::No))
        return transaction.rollback() ? WriteOutcome::Declined : failed();
    return transaction.commit() ? WriteOutcome::Committed : failed();
}

bool Furrowmark::AddOwner(QStringList& strText) {
    return write(
        kAddOwner,
        QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Address,City,State,"
                       "Zip,Email,FullName,FarmName,AddDate) VALUES (%1);")
            .arg(placeholders(11)),
        [&](QVariantList& v, Error& error) {
            if (!hasElements(strText.size(), OwnerText::RecordNumber + 1, error)) return false;
            v << text(strText[OwnerText::RecordNumber]);
            for (int i = OwnerText::LastName; i <= OwnerText::FarmName; ++i) v << text(strText[i]);
            v << now();
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::UpdateOwner(QStringList& strText) {
    // The one profile row has no key to look for: the update rewrites the whole table.
    return write(
        kUpdateOwner,
        QStringLiteral("UPDATE tblOwner SET LName=?,FName=?,FullName=?,Address=?,City=?,"
                       "State=?,Zip=?,Email=?,FarmName=?,ModDate=?;"),
        [&](QVariantList& v, Error& error) {
            namespace T = OwnerText;
            if (!hasElements(strText.size(), T::FarmName + 1, error)) return false;
            v << text(strText[T::LastName]) << text(strText[T::FirstName])
              << text(strText[T::FullName]) << text(strText[T::Address]) << text(strText[T::City])
              << text(strText[T::State]) << text(strText[T::Zip]) << text(strText[T::Email])
              << text(strText[T::FarmName]) << now();
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::AddSupplier(QStringList& strTextAdd) {
    return write(
        kAddSupplier,
        QStringLiteral("INSERT INTO tblSupplier (SupplierID,Supplier,Address,City,State,"
                       "Zip,Phone,FAX,Contact,Email,URL,Notes,AddDate) VALUES (%1);")
            .arg(placeholders(13)),
        [&](QVariantList& v, Error& error) {
            if (!hasElements(strTextAdd.size(), SupplierText::Notes + 1, error)) return false;
            for (int i = SupplierText::RecordNumber; i <= SupplierText::Notes; ++i)
                v << text(strTextAdd[i]);
            v << now();
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::UpdateSupplier(QStringList& strText) {
    return write(
        kUpdateSupplier,
        QStringLiteral("UPDATE tblSupplier SET Supplier=?,Address=?,City=?,State=?,Zip=?,"
                       "Phone=?,FAX=?,Contact=?,Email=?,URL=?,Notes=?,ModDate=? "
                       "WHERE SupplierID=?;"),
        [&](QVariantList& v, Error& error) {
            if (!hasElements(strText.size(), SupplierText::Notes + 1, error)) return false;
            for (int i = SupplierText::Name; i <= SupplierText::Notes; ++i) v << text(strText[i]);
            v << now() << text(strText[SupplierText::RecordNumber]);
            return true;
        },
        KeyedRow::Required);
}

bool Furrowmark::AddExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                             const QDateTime& datDate) {
    return write(
        kAddExpenses,
        QStringLiteral("INSERT INTO tblExpense (ExpID,Crop,FieldName,Seed,Chem,Fert,Fuel,"
                       "Labor,Maint,Repairs,Utils,Parts,Other,Notes,AddDate) VALUES (%1);")
            .arg(placeholders(15)),
        [&](QVariantList& v, Error& error) {
            QVariant date;
            QVariantList amounts;
            if (!hasElements(strText.size(), ExpenseText::Notes + 1, error) ||
                !expenseAmounts(sngmoney, amounts, error) || !dateValue(datDate, date, error))
                return false;
            v << text(strText[ExpenseText::RecordNumber]) << text(strText[ExpenseText::Crop])
              << text(strText[ExpenseText::FieldName]) << amounts
              << text(strText[ExpenseText::Notes]) << date;
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::UpdateExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                                const QDateTime& datDate) {
    return write(
        kUpdateExpenses,
        QStringLiteral("UPDATE tblExpense SET Crop=?,FieldName=?,Seed=?,Chem=?,Fert=?,"
                       "Fuel=?,Labor=?,Maint=?,Repairs=?,Utils=?,Parts=?,Other=?,Notes=?,"
                       "AddDate=?,ModDate=? WHERE ExpID=?;"),
        [&](QVariantList& v, Error& error) {
            QVariant date;
            QVariantList amounts;
            if (!hasElements(strText.size(), ExpenseText::Notes + 1, error) ||
                !expenseAmounts(sngmoney, amounts, error) || !dateValue(datDate, date, error))
                return false;
            v << text(strText[ExpenseText::Crop]) << text(strText[ExpenseText::FieldName])
              << amounts << text(strText[ExpenseText::Notes]) << date << now()
              << text(strText[ExpenseText::RecordNumber]);
            return true;
        },
        KeyedRow::Required);
}

bool Furrowmark::addApplication(const ApplicationKind& kind, QStringList& strText,
                                const std::vector<int>& intNumbers, const QVariant& cost,
                                double sngRate, const QDateTime& datDate) {
    const QString sql =
        QStringLiteral(
            "INSERT INTO tbl%1 (%1ID,FieldName,%1Type,%1Number,Manufacturer,Supplier,"
            "%1Amount,%1AmountType,%1Cost,FieldCrop,Applicator,RatePerAcre,"
            "RatePerAcreQty,AcresCovered,Notes,AppDate,AddDate) VALUES (%2);")
            .arg(QString::fromLatin1(kind.name), placeholders(17));
    return write(
        kind.add, sql,
        [&](QVariantList& v, Error& error) {
            QVariant amount;
            QVariant rate;
            QVariant date;
            namespace T = ApplicationText;
            namespace N = ApplicationNumber;
            if (!hasElements(strText.size(), T::RateUnit + 1, error) ||
                !hasElements(static_cast<qsizetype>(intNumbers.size()), N::Acres + 1, error) ||
                !costValue(cost, amount, error) || !numberValue(sngRate, kRateName, rate, error) ||
                !dateValue(datDate, date, error))
                return false;
            for (int i = T::RecordNumber; i <= T::Supplier; ++i) v << text(strText[i]);
            v << intNumbers[N::Quantity] << text(strText[T::Unit]) << amount
              << text(strText[T::Crop]) << text(strText[T::Applicator]) << rate
              << text(strText[T::RateUnit]) << intNumbers[N::Acres] << text(strText[T::Notes])
              << date << now();
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::updateApplication(const ApplicationKind& kind, QStringList& strText,
                                   const std::vector<int>& intNumbers, double cost, double sngRate,
                                   const QDateTime& datDate) {
    const QString sql =
        QStringLiteral(
            "UPDATE tbl%1 SET FieldName=?,%1Type=?,%1Number=?,Manufacturer=?,"
            "Supplier=?,%1Amount=?,%1AmountType=?,%1Cost=?,FieldCrop=?,Applicator=?,"
            "RatePerAcre=?,RatePerAcreQty=?,AcresCovered=?,AppDate=?,Notes=?,"
            "ModDate=? WHERE %1ID=?;")
            .arg(QString::fromLatin1(kind.name));
    return write(
        kind.update, sql,
        [&](QVariantList& v, Error& error) {
            QVariant amount;
            QVariant rate;
            QVariant date;
            namespace T = ApplicationText;
            namespace N = ApplicationNumber;
            if (!hasElements(strText.size(), T::RateUnit + 1, error) ||
                !hasElements(static_cast<qsizetype>(intNumbers.size()), N::Acres + 1, error) ||
                !numberValue(cost, QStringLiteral("cost"), amount, error) ||
                !numberValue(sngRate, kRateName, rate, error) || !dateValue(datDate, date, error))
                return false;
            for (int i = T::FieldName; i <= T::Supplier; ++i) v << text(strText[i]);
            v << intNumbers[N::Quantity] << text(strText[T::Unit]) << amount
              << text(strText[T::Crop]) << text(strText[T::Applicator]) << rate
              << text(strText[T::RateUnit]) << intNumbers[N::Acres] << date
              << text(strText[T::Notes]) << now() << text(strText[T::RecordNumber]);
            return true;
        },
        KeyedRow::Required);
}

bool Furrowmark::AddSeed(QStringList& strText, const std::vector<int>& intNumbers,
                         const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return addApplication(kSeed, strText, intNumbers, sngmoney, sngRate, datDate);
}
bool Furrowmark::UpdateSeed(QStringList& strText, const std::vector<int>& intNumbers,
                            double sngmoney, double sngRate, const QDateTime& datDate) {
    return updateApplication(kSeed, strText, intNumbers, sngmoney, sngRate, datDate);
}
bool Furrowmark::AddChemical(QStringList& strText, const std::vector<int>& intNumbers,
                             const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return addApplication(kChem, strText, intNumbers, sngmoney, sngRate, datDate);
}
bool Furrowmark::UpdateChemical(QStringList& strText, const std::vector<int>& intNumbers,
                                double sngmoney, double sngRate, const QDateTime& datDate) {
    return updateApplication(kChem, strText, intNumbers, sngmoney, sngRate, datDate);
}
bool Furrowmark::AddFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                               const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return addApplication(kFert, strText, intNumbers, sngmoney, sngRate, datDate);
}
bool Furrowmark::UpdateFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                                  double sngmoney, double sngRate, const QDateTime& datDate) {
    return updateApplication(kFert, strText, intNumbers, sngmoney, sngRate, datDate);
}

bool Furrowmark::AddWeather(QStringList& strText, const QDateTime& datDate) {
    return write(
        kAddWeather,
        QStringLiteral("INSERT INTO tblWeather (WeatherID,ListDate,LowTemp,HighTemp,"
                       "WindDir,WindSpeed,Sky,Humidity,GeneralCond,Notes) VALUES (%1);")
            .arg(placeholders(10)),
        [&](QVariantList& v, Error& error) {
            QVariant date;
            if (!hasElements(strText.size(), WeatherText::Notes + 1, error) ||
                !dateValue(datDate, date, error))
                return false;
            v << text(strText[WeatherText::RecordNumber]) << date;
            for (int i = WeatherText::LowTemp; i <= WeatherText::Notes; ++i) v << text(strText[i]);
            return true;
        },
        KeyedRow::NotRequired);
}

bool Furrowmark::UpdateWeather(QStringList& strText, const QDateTime& datDate) {
    return write(
        kUpdateWeather,
        QStringLiteral("UPDATE tblWeather SET ListDate=?,LowTemp=?,HighTemp=?,WindDir=?,"
                       "WindSpeed=?,Sky=?,Humidity=?,GeneralCond=?,Notes=? "
                       "WHERE WeatherID=?;"),
        [&](QVariantList& v, Error& error) {
            QVariant date;
            if (!hasElements(strText.size(), WeatherText::Notes + 1, error) ||
                !dateValue(datDate, date, error))
                return false;
            v << date;
            for (int i = WeatherText::LowTemp; i <= WeatherText::Notes; ++i) v << text(strText[i]);
            v << text(strText[WeatherText::RecordNumber]);
            return true;
        },
        KeyedRow::Required);
}

bool Furrowmark::remove(const Member& member, const char* table, const char* keyColumn,
                        const char* question, QString& strID) {
    const QString confirmation = QString::fromLatin1(question) + ui::crlf + ui::crlf +
                                 QStringLiteral("Once deleted it can't be recovered!");
    return write(
        member,
        QStringLiteral("DELETE FROM %1 WHERE %2=?;")
            .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn)),
        [&](QVariantList& v, Error&) {
            v << text(strID);
            return true;
        },
        KeyedRow::Required, &confirmation);
}

bool Furrowmark::DeleteSeed(QString& strID) {
    return remove(kDeleteSeed, "tblSeed", "SeedID", "Delete this Seed Record?", strID);
}
bool Furrowmark::DeleteWeather(QString& strID) {
    return remove(kDeleteWeather, "tblWeather", "WeatherID", "Delete this Weather Record?", strID);
}
bool Furrowmark::DeleteFert(QString& strID) {
    return remove(kDeleteFert, "tblFert", "FertID", "Delete this Fertilizer Record?", strID);
}
bool Furrowmark::DeleteChem(QString& strID) {
    return remove(kDeleteChem, "tblChem", "ChemID", "Delete this Chemical Record?", strID);
}
bool Furrowmark::DeleteExpense(QString& strID) {
    return remove(kDeleteExpense, "tblExpense", "ExpID", "Delete this Expense Record?", strID);
}
bool Furrowmark::DeleteSupplier(QString& strID) {
    return remove(kDeleteSupplier, "tblSupplier", "SupplierID", "Delete this Supplier Record?",
                  strID);
}

}  // namespace crop
