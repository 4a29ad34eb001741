#include "store/Furrowmark.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Figures.h"
#include "platform/Installation.h"
#include "platform/InstallationDatabase.h"
#include "platform/Text.h"
#include "platform/db/LockWait.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageBox.h"
#include "store/Amounts.h"
#include "store/ErrorLog.h"
#include "store/RecordLayouts.h"

namespace crop {

using platform::Error;
namespace errors = platform::errors;

namespace {

const QString kLibraryTitle = QStringLiteral("Crop");
const QString kRateName = QStringLiteral("rate per acre");

constexpr Furrowmark::Member kDeleteSeed{"DeleteSeed", "Delete Seed - DLL Function", 13};
constexpr Furrowmark::Member kDeleteWeather{"DeleteWeather", "Delete Weather - DLL Function", 13};
constexpr Furrowmark::Member kDeleteFert{"DeleteFertilizer", "Delete Fertilizer - DLL Function",
                                         13};
constexpr Furrowmark::Member kDeleteChem{"DeleteChemical", "Delete Chemical - DLL Function", 13};
constexpr Furrowmark::Member kDeleteExpense{"DeleteExpense", "Delete Expense - DLL Function", 13};
constexpr Furrowmark::Member kDeleteSupplier{"DeleteSupplier", "Delete Supplier - DLL Function",
                                             13};

// A call made while another of the instance is under way would share, and end, that call's
// connection and transaction: it is refused, saying what the first call waits for. That is
// a lock where one is waited for (a screen reader's press is not held back by the wait),
// else the answer to its question (a delete's confirmation).
Error storeInUse() {
    if (db::waitingForLock())
        return {errors::InvalidProcedureCall,
                QStringLiteral("The record store is waiting for another program to let go of "
                               "the records; try again when it has.")};
    return {errors::InvalidProcedureCall,
            QStringLiteral("The record store is waiting for the answer to its question; answer "
                           "it first, then try again.")};
}

// While it lives, the instance is in a call; a second one made meanwhile is not entered.
class OneCall {
  public:
    explicit OneCall(bool& inCall) : m_inCall(inCall), m_entered(!inCall) { inCall = true; }
    ~OneCall() {
        if (m_entered) m_inCall = false;
    }
    OneCall(const OneCall&) = delete;
    OneCall& operator=(const OneCall&) = delete;
    bool entered() const { return m_entered; }

  private:
    bool& m_inCall;
    bool m_entered;
};

// Why an instance has no connection.
Error noPasswordSetting() {
    return {errors::FileNotFound,
            QStringLiteral("The database password setting was not found in furrowmark.ini")};
}

// Record arrays are read by position; a shorter array is refused before anything is read.
bool hasElements(qsizetype size, qsizetype needed, Error& error) {
    if (size >= needed) return true;
    error = {errors::SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
    return false;
}

// Dates are stored as ISO text of the day and the time of day they are given, whatever their
// zone: the date alone at midnight exactly (a date picker's date, at midnight in UTC, which
// every day has), otherwise with the time of day to the second (local for "now").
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

// The add forms hand their cost as a variant: a number, or text that figures::read reads
// as one, as every window reads it. Anything else fails the call.
bool costValue(const QVariant& cost, QVariant& value, Error& error) {
    const std::optional<double> amount = figures::stored(cost);
    if (!amount) {
        error = {errors::TypeMismatch, QStringLiteral("Type mismatch: the cost is not a number")};
        return false;
    }
    return numberValue(*amount, QStringLiteral("cost"), value, error);
}

QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i) marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Where a column's value comes from among a writer's arguments.
enum class Source { Text, Number, Amount, Cost, Rate, Date, Now };

// Which of a kind's two statements sets a column.
enum class SetBy {
    Both,
    Add,
    Update,
    Key,  // the add's column and the update's WHERE, bound last
};

// A kind's columns in its insert's order, which is also its update's but where a column
// names the one it follows in the update.
struct Column {
    const char* name;  // %1 stands for the kind's word
    Source source;
    int position = 0;  // in the texts, the numbers or the amounts
    SetBy setBy = SetBy::Both;
    const char* updatedAfter = nullptr;
};

const std::vector<Column> kOwnerColumns{
    {"OwnerID", Source::Text, OwnerText::RecordNumber, SetBy::Add},
    {"LName", Source::Text, OwnerText::LastName},
    {"FName", Source::Text, OwnerText::FirstName},
    {"Address", Source::Text, OwnerText::Address},
    {"City", Source::Text, OwnerText::City},
    {"State", Source::Text, OwnerText::State},
    {"Zip", Source::Text, OwnerText::Zip},
    {"Email", Source::Text, OwnerText::Email},
    {"FullName", Source::Text, OwnerText::FullName, SetBy::Both, "FName"},
    {"FarmName", Source::Text, OwnerText::FarmName},
    {"AddDate", Source::Now, 0, SetBy::Add},
    {"ModDate", Source::Now, 0, SetBy::Update},
};

const std::vector<Column> kSupplierColumns{
    {"SupplierID", Source::Text, SupplierText::RecordNumber, SetBy::Key},
    {"Supplier", Source::Text, SupplierText::Name},
    {"Address", Source::Text, SupplierText::Address},
    {"City", Source::Text, SupplierText::City},
    {"State", Source::Text, SupplierText::State},
    {"Zip", Source::Text, SupplierText::Zip},
    {"Phone", Source::Text, SupplierText::Phone},
    {"FAX", Source::Text, SupplierText::Fax},
    {"Contact", Source::Text, SupplierText::Contact},
    {"Email", Source::Text, SupplierText::Email},
    {"URL", Source::Text, SupplierText::Url},
    {"Notes", Source::Text, SupplierText::Notes},
    {"AddDate", Source::Now, 0, SetBy::Add},
    {"ModDate", Source::Now, 0, SetBy::Update},
};

// The amounts' column names are also the words of their messages.
const std::vector<Column> kExpenseColumns{
    {"ExpID", Source::Text, ExpenseText::RecordNumber, SetBy::Key},
    {"Crop", Source::Text, ExpenseText::Crop},
    {"FieldName", Source::Text, ExpenseText::FieldName},
    {"Seed", Source::Amount, ExpenseAmount::Seed},
    {"Chem", Source::Amount, ExpenseAmount::Chem},
    {"Fert", Source::Amount, ExpenseAmount::Fert},
    {"Fuel", Source::Amount, ExpenseAmount::Fuel},
    {"Labor", Source::Amount, ExpenseAmount::Labor},
    {"Maint", Source::Amount, ExpenseAmount::Maint},
    {"Repairs", Source::Amount, ExpenseAmount::Repairs},
    {"Utils", Source::Amount, ExpenseAmount::Utils},
    {"Parts", Source::Amount, ExpenseAmount::Parts},
    {"Other", Source::Amount, ExpenseAmount::Other},
    {"Notes", Source::Text, ExpenseText::Notes},
    // An expense's date is the one picked on the form, on the add and the update alike.
    {"AddDate", Source::Date},
    {"ModDate", Source::Now, 0, SetBy::Update},
};

const std::vector<Column> kApplicationColumns{
    {"%1ID", Source::Text, ApplicationText::RecordNumber, SetBy::Key},
    {"FieldName", Source::Text, ApplicationText::FieldName},
    {"%1Type", Source::Text, ApplicationText::Type},
    {"%1Number", Source::Text, ApplicationText::Number},
    {"Manufacturer", Source::Text, ApplicationText::Manufacturer},
    {"Supplier", Source::Text, ApplicationText::Supplier},
    {"%1Amount", Source::Number, ApplicationNumber::Quantity},
    {"%1AmountType", Source::Text, ApplicationText::Unit},
    {"%1Cost", Source::Cost},
    {"FieldCrop", Source::Text, ApplicationText::Crop},
    {"Applicator", Source::Text, ApplicationText::Applicator},
    {"RatePerAcre", Source::Rate},
    {"RatePerAcreQty", Source::Text, ApplicationText::RateUnit},
    {"AcresCovered", Source::Number, ApplicationNumber::Acres},
    {"Notes", Source::Text, ApplicationText::Notes},
    {"AppDate", Source::Date, 0, SetBy::Both, "AcresCovered"},
    {"AddDate", Source::Now, 0, SetBy::Add},
    {"ModDate", Source::Now, 0, SetBy::Update},
};

// A weather record keeps no dates of its own changes.
const std::vector<Column> kWeatherColumns{
    {"WeatherID", Source::Text, WeatherText::RecordNumber, SetBy::Key},
    {"ListDate", Source::Date},
    {"LowTemp", Source::Text, WeatherText::LowTemp},
    {"HighTemp", Source::Text, WeatherText::HighTemp},
    {"WindDir", Source::Text, WeatherText::WindDir},
    {"WindSpeed", Source::Text, WeatherText::WindSpeed},
    {"Sky", Source::Text, WeatherText::Sky},
    {"Humidity", Source::Text, WeatherText::Barometer},
    {"GeneralCond", Source::Text, WeatherText::Conditions},
    {"Notes", Source::Text, WeatherText::Notes},
};

}  // namespace

struct Furrowmark::RecordKind {
    const char* table;  // %1 stands for the word, as in the columns' names
    const char* word;   // the word in an application kind's table and column names
    Member add;
    Member update;
    const std::vector<Column>& columns;
};

// A writer's arguments; a kind reads only those its columns name.
struct Furrowmark::RecordArguments {
    QStringList& texts;
    QDateTime date{};
    const std::vector<int>* numbers = nullptr;
    const std::vector<double>* amounts = nullptr;
    QVariant cost{};  // a number, or text that reads as one
    double rate = 0;
};

namespace {

// The one profile row has no key to look for: its update rewrites the whole table.
const Furrowmark::RecordKind kOwner{"tblOwner",
                                    "",
                                    {"AddOwner", "AddOwner - DLL Function", 14},
                                    {"UpdateOwner", "UpdateOwner - DLL Function", 13},
                                    kOwnerColumns};
const Furrowmark::RecordKind kSupplier{"tblSupplier",
                                       "",
                                       {"AddSupplier", "AddSupplier - DLL Function", 13},
                                       {"UpdateSupplier", "UpdateSupplier - DLL Function", 13},
                                       kSupplierColumns};
const Furrowmark::RecordKind kExpense{"tblExpense",
                                      "",
                                      {"AddExpenses", "AddExpenses - DLL Function", 13},
                                      {"UpdateExpenses", "UpdateExpenses - DLL Function", 13},
                                      kExpenseColumns};
const Furrowmark::RecordKind kSeed{"tbl%1",
                                   "Seed",
                                   {"AddSeed", "AddSeed - DLL Function", 13},
                                   {"UpdateSeed", "UpdateSeed - DLL Function", 13},
                                   kApplicationColumns};
const Furrowmark::RecordKind kChem{"tbl%1",
                                   "Chem",
                                   {"AddChemical", "AddChemical - DLL Function", 13},
                                   {"UpdateChemical", "UpdateChemical - DLL Function", 13},
                                   kApplicationColumns};
const Furrowmark::RecordKind kFert{"tbl%1",
                                   "Fert",
                                   {"AddFertilizer", "AddFertilizer - DLL Function", 13},
                                   {"UpdateFertilizer", "UpdateFertilizer - DLL Function", 13},
                                   kApplicationColumns};
const Furrowmark::RecordKind kWeather{"tblWeather",
                                      "",
                                      {"AddWeather", "AddWeather - DLL Function", 14},
                                      {"UpdateWeather", "UpdateWeather - DLL Function", 13},
                                      kWeatherColumns};

bool sets(SetBy setBy, Furrowmark::Statement statement) {
    return setBy == SetBy::Both || setBy == SetBy::Key ||
           setBy == (statement == Furrowmark::Statement::Add ? SetBy::Add : SetBy::Update);
}

// The columns an update sets, in its order: a column that names the one it follows comes
// right after that one.
std::vector<const Column*> inUpdateOrder(const std::vector<const Column*>& columns) {
    std::vector<const Column*> ordered;
    for (const Column* column : columns) {
        if (column->updatedAfter) continue;
        ordered.push_back(column);
        for (const Column* follower : columns)
            if (follower->updatedAfter && std::strcmp(follower->updatedAfter, column->name) == 0)
                ordered.push_back(follower);
    }
    return ordered;
}

// How many elements of one array the statement reads: its last position read, and one.
int elementsRead(const std::vector<const Column*>& bound, Source source) {
    int count = 0;
    for (const Column* column : bound)
        if (column->source == source) count = std::max(count, column->position + 1);
    return count;
}

template <typename T>
qsizetype sizeOf(const std::vector<T>* elements) {
    return elements ? static_cast<qsizetype>(elements->size()) : 0;
}

// A column's value once it has passed its check. Texts are left to the caller: cleaning
// one changes the caller's element, which no refused call may do.
bool checkedValue(const Column& column, const QString& name,
                  const Furrowmark::RecordArguments& record, QVariant& value, Error& error) {
    const auto at = static_cast<std::size_t>(column.position);
    switch (column.source) {
        case Source::Text:
            return true;
        case Source::Number:
            value = (*record.numbers)[at];
            return true;
        case Source::Amount:
            return numberValue((*record.amounts)[at], name + QStringLiteral(" cost"), value, error);
        case Source::Cost:
            return costValue(record.cost, value, error);
        case Source::Rate:
            return numberValue(record.rate, kRateName, value, error);
        case Source::Date:
            return dateValue(record.date, value, error);
        case Source::Now:
            value = now();
            return true;
    }
    return true;
}

}  // namespace

Furrowmark::Furrowmark(QString folder, std::shared_ptr<StoreSession> session)
    : m_folder(std::move(folder)), m_session(std::move(session)) {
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
        noPasswordSetting());
}

void Furrowmark::renewConnection() {
    m_conDataBase = installation::databaseConnection(m_folder, db::OpenMode::ReadWrite);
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

RecordSet Furrowmark::read(const char* table, const char* columns, const char* member) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2;")
                            .arg(QString::fromLatin1(columns), QString::fromLatin1(table));
    // Readers ignore the failure of each step and go on; a statement that did not run to
    // its end gives no result set, and the first failure says why.
    std::optional<db::Failure> failure;
    std::optional<db::ResultSet> rows;
    const OneCall call(m_inCall);
    if (call.entered()) renewConnection();
    if (!call.entered()) {
        failure = db::Failure{db::FileFault::Other, storeInUse()};
    } else if (!m_conDataBase) {
        failure = db::Failure{db::FileFault::Other, noPasswordSetting()};
    } else {
        db::Transaction transaction(*m_conDataBase);
        if (!transaction.begun()) failure = m_conDataBase->lastFailure();
        rows = m_conDataBase->execute(sql);
        if (!rows && !failure) failure = m_conDataBase->lastFailure();
        if (m_conDataBase->inTransaction()) transaction.commit();
    }
    if (rows) return RecordSet(std::move(*rows));
    // A list that could not be read is not an empty one; told once the connection is closed.
    RecordSet failed(std::move(*failure));
    if (m_session)
        tellFailedRead(m_folder,
                       {ErrorLogBlock::StoreMember,
                        QString::fromLatin1(member) + QStringLiteral(" - DLL Function"), 13},
                       failed.failure(), installation::recordsOf(QString::fromLatin1(table)),
                       m_session->reads);
    return failed;
}

RecordSet Furrowmark::queryKey(const QString& sql, const char* failureLabel) {
    db::Failure failure{db::FileFault::Other, platform::objectNotSet()};
    const OneCall call(m_inCall);
    if (!call.entered()) {
        failure.error = storeInUse();
    } else {
        renewConnection();
        if (m_conDataBase) {
            db::Transaction transaction(*m_conDataBase);
            std::optional<db::ResultSet> rows;
            if (transaction.begun()) rows = m_conDataBase->execute(sql);
            if (rows && transaction.commit()) return RecordSet(std::move(*rows));
            // Taken while the connection still knows what failed.
            failure = m_conDataBase->lastFailure();
        }
    }
    // The connection is closed before the box is shown.
    m_strFunction = QString::fromLatin1(failureLabel);
    showErrorBox(failure.error);
    return RecordSet(std::move(failure));
}

RecordSet Furrowmark::LoadOwner() { return read("tblOwner", "*", __func__); }
RecordSet Furrowmark::LoadCrop() { return read("tblCropType", "CropType", __func__); }
RecordSet Furrowmark::LoadWeather() { return read("tblWeather", "*", __func__); }
RecordSet Furrowmark::LoadSeedType() { return read("tblSeedType", "SeedType", __func__); }
RecordSet Furrowmark::LoadSuppliers() { return read("tblSupplier", "*", __func__); }
RecordSet Furrowmark::LoadExpenses() { return read("tblExpense", "*", __func__); }
RecordSet Furrowmark::LoadSeed() { return read("tblSeed", "*", __func__); }
RecordSet Furrowmark::LoadChem() { return read("tblChem", "*", __func__); }
RecordSet Furrowmark::LoadFert() { return read("tblFert", "*", __func__); }

RecordSet Furrowmark::RefreshFarmProfile() { return read("tblOwner", "OwnerID", __func__); }
RecordSet Furrowmark::RefreshSuppliers() { return read("tblSupplier", "SupplierID", __func__); }
RecordSet Furrowmark::RefreshWeather() { return read("tblWeather", "WeatherID", __func__); }
RecordSet Furrowmark::RefreshExpenses() { return read("tblExpense", "ExpID", __func__); }
RecordSet Furrowmark::RefreshSeed() { return read("tblSeed", "SeedID", __func__); }
RecordSet Furrowmark::RefreshFert() { return read("tblFert", "FertID", __func__); }
RecordSet Furrowmark::RefreshChem() { return read("tblChem", "ChemID", __func__); }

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
                       const std::optional<ChosenRow>& chosen, const QString* confirmation) {
    Error error;
    switch (writeThrough(sql, build, chosen, confirmation, error)) {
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
                                                  const std::optional<ChosenRow>& chosen,
                                                  const QString* confirmation, Error& error) {
    const OneCall call(m_inCall);
    if (!call.entered()) {
        error = storeInUse();
        return WriteOutcome::Failed;
    }
    renewConnection();
    if (!m_conDataBase) {
        error = platform::objectNotSet();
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
    // A keyed change names its row by the record number, bound last, and the row's `ID`.
    const QVariant keyValue = chosen ? values.constLast() : QVariant();
    if (chosen) values << chosen->id;
    if (!connection.execute(sql, values)) return failed();
    const int changed = connection.changes();
    if (chosen) {
        // The other rows that bear the number, looked at once the change holds the write
        // lock (a look before it could meet a writer's lock it can't wait for), in the
        // change's own transaction: rolled back on every failure below.
        const std::optional<db::ResultSet> others =
            connection.execute(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=? AND ID<>?;")
                                   .arg(chosen->table, chosen->keyColumn),
                               {keyValue, chosen->id});
        if (!others) return failed();
        const qint64 bearing = changed + others->cell(0, 0).toLongLong();
        const QString key = platform::visibleControls(keyValue.toString());
        // A keyed change that found no row changed nothing; saying it succeeded would be a lie.
        if (bearing == 0) {
            error = {errors::NoCurrentRecord,
                     QStringLiteral("No record has the key \"%1\".").arg(key)};
            return WriteOutcome::Failed;
        }
        // Another program's table may hold a record number twice; the user saw one of those
        // records, and a change to the others would be lost unseen.
        if (bearing > 1) {
            error = {errors::KeyNotUnique,
                     QStringLiteral("The record number \"%1\" stands for more than one stored "
                                    "record, so none of them was changed.")
                         .arg(key)};
            return WriteOutcome::Failed;
        }
        // A number used again: the row that bears it now is not the one the user chose, and
        // changing it would change a record the user never saw.
        if (changed == 0) {
            error = {errors::NoCurrentRecord,
                     QStringLiteral("Another program has changed or removed the record \"%1\" "
                                    "since it was chosen; choose it again.")
                         .arg(key)};
            return WriteOutcome::Failed;
        }
    }
    if (confirmation &&
        !ui::question(*confirmation, QStringLiteral("** WARNING **"), ui::DefaultAnswer::No))
        return transaction.rollback() ? WriteOutcome::Declined : failed();
    return transaction.commit() ? WriteOutcome::Committed : failed();
}

// One kind's add or update: an INSERT of the columns the add sets, or an UPDATE of those the
// update sets, found by the key. The arrays' lengths are checked first, then each value in
// its column's order; the texts are cleaned once every check has passed.
bool Furrowmark::writeRecord(const RecordKind& kind, Statement statement,
                             const RecordArguments& record, qint64 storedRow) {
    const QString word = QString::fromLatin1(kind.word);
    const auto nameOf = [&word](const char* name) {
        return QString::fromLatin1(name).replace(QLatin1String("%1"), word);
    };
    std::vector<const Column*> bound;
    const Column* key = nullptr;
    for (const Column& column : kind.columns) {
        if (statement == Statement::Update && column.setBy == SetBy::Key)
            key = &column;
        else if (sets(column.setBy, statement))
            bound.push_back(&column);
    }
    if (statement == Statement::Update) bound = inUpdateOrder(bound);
    QStringList names;
    for (const Column* column : bound) names << nameOf(column->name);
    QString sql;
    if (statement == Statement::Add) {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                  .arg(nameOf(kind.table), names.join(QLatin1Char(',')),
                       placeholders(static_cast<int>(names.size())));
    } else {
        // An update given no date leaves the stored one as it is: a value of another
        // program that names no day, which the user did not touch.
        QStringList assignments;
        for (qsizetype i = 0; i < names.size(); ++i)
            assignments << (bound[static_cast<std::size_t>(i)]->source == Source::Date
                                ? QStringLiteral("%1=COALESCE(?,%1)").arg(names[i])
                                : names[i] + QStringLiteral("=?"));
        sql = QStringLiteral("UPDATE %1 SET %2")
                  .arg(nameOf(kind.table), assignments.join(QLatin1Char(',')));
        if (key) {
            sql += QStringLiteral(" WHERE %1=? AND ID=?").arg(nameOf(key->name));
            bound.push_back(key);
        }
        sql += QLatin1Char(';');
    }
    return write(
        statement == Statement::Add ? kind.add : kind.update, sql,
        [&](QVariantList& values, Error& error) {
            if (!hasElements(record.texts.size(), elementsRead(bound, Source::Text), error) ||
                !hasElements(sizeOf(record.numbers), elementsRead(bound, Source::Number), error) ||
                !hasElements(sizeOf(record.amounts), elementsRead(bound, Source::Amount), error))
                return false;
            for (const Column* column : bound) {
                QVariant value;
                const bool keptDate = statement == Statement::Update &&
                                      column->source == Source::Date && record.date.isNull();
                if (!keptDate && !checkedValue(*column, nameOf(column->name), record, value, error))
                    return false;
                values << value;
            }
            for (std::size_t i = 0; i < bound.size(); ++i)
                if (bound[i]->source == Source::Text)
                    values[static_cast<qsizetype>(i)] = text(record.texts[bound[i]->position]);
            return true;
        },
        key ? std::optional<ChosenRow>(ChosenRow{nameOf(kind.table), nameOf(key->name), storedRow})
            : std::nullopt);
}

bool Furrowmark::AddOwner(QStringList& strText) {
    return writeRecord(kOwner, Statement::Add, {strText});
}
bool Furrowmark::UpdateOwner(QStringList& strText) {
    return writeRecord(kOwner, Statement::Update, {strText});
}
bool Furrowmark::AddSupplier(QStringList& strTextAdd) {
    return writeRecord(kSupplier, Statement::Add, {strTextAdd});
}
bool Furrowmark::UpdateSupplier(QStringList& strText, qint64 lngID) {
    return writeRecord(kSupplier, Statement::Update, {strText}, lngID);
}

bool Furrowmark::AddExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                             const QDateTime& datDate) {
    return writeRecord(kExpense, Statement::Add, {strText, datDate, nullptr, &sngmoney});
}
bool Furrowmark::UpdateExpenses(QStringList& strText, const std::vector<double>& sngmoney,
                                const QDateTime& datDate, qint64 lngID) {
    return writeRecord(kExpense, Statement::Update, {strText, datDate, nullptr, &sngmoney}, lngID);
}

// An update's cost is a number; as a variant it passes the add's check unchanged.
bool Furrowmark::AddSeed(QStringList& strText, const std::vector<int>& intNumbers,
                         const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return writeRecord(kSeed, Statement::Add,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate});
}
bool Furrowmark::UpdateSeed(QStringList& strText, const std::vector<int>& intNumbers,
                            double sngmoney, double sngRate, const QDateTime& datDate,
                            qint64 lngID) {
    return writeRecord(kSeed, Statement::Update,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate}, lngID);
}
bool Furrowmark::AddChemical(QStringList& strText, const std::vector<int>& intNumbers,
                             const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return writeRecord(kChem, Statement::Add,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate});
}
bool Furrowmark::UpdateChemical(QStringList& strText, const std::vector<int>& intNumbers,
                                double sngmoney, double sngRate, const QDateTime& datDate,
                                qint64 lngID) {
    return writeRecord(kChem, Statement::Update,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate}, lngID);
}
bool Furrowmark::AddFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                               const QVariant& sngmoney, double sngRate, const QDateTime& datDate) {
    return writeRecord(kFert, Statement::Add,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate});
}
bool Furrowmark::UpdateFertilizer(QStringList& strText, const std::vector<int>& intNumbers,
                                  double sngmoney, double sngRate, const QDateTime& datDate,
                                  qint64 lngID) {
    return writeRecord(kFert, Statement::Update,
                       {strText, datDate, &intNumbers, nullptr, sngmoney, sngRate}, lngID);
}

bool Furrowmark::AddWeather(QStringList& strText, const QDateTime& datDate) {
    return writeRecord(kWeather, Statement::Add, {strText, datDate});
}
bool Furrowmark::UpdateWeather(QStringList& strText, const QDateTime& datDate, qint64 lngID) {
    return writeRecord(kWeather, Statement::Update, {strText, datDate}, lngID);
}

bool Furrowmark::remove(const Member& member, const char* table, const char* keyColumn,
                        const char* question, QString& strID, qint64 lngID) {
    const QString confirmation = QString::fromLatin1(question) + ui::crlf + ui::crlf +
                                 QStringLiteral("Once deleted it can't be recovered!");
    return write(
        member,
        QStringLiteral("DELETE FROM %1 WHERE %2=? AND ID=?;")
            .arg(QString::fromLatin1(table), QString::fromLatin1(keyColumn)),
        [&](QVariantList& v, Error&) {
            v << text(strID);
            return true;
        },
        ChosenRow{QString::fromLatin1(table), QString::fromLatin1(keyColumn), lngID},
        &confirmation);
}

bool Furrowmark::DeleteSeed(QString& strID, qint64 lngID) {
    return remove(kDeleteSeed, "tblSeed", "SeedID", "Delete this Seed Record?", strID, lngID);
}
bool Furrowmark::DeleteWeather(QString& strID, qint64 lngID) {
    return remove(kDeleteWeather, "tblWeather", "WeatherID", "Delete this Weather Record?", strID,
                  lngID);
}
bool Furrowmark::DeleteFert(QString& strID, qint64 lngID) {
    return remove(kDeleteFert, "tblFert", "FertID", "Delete this Fertilizer Record?", strID, lngID);
}
bool Furrowmark::DeleteChem(QString& strID, qint64 lngID) {
    return remove(kDeleteChem, "tblChem", "ChemID", "Delete this Chemical Record?", strID, lngID);
}
bool Furrowmark::DeleteExpense(QString& strID, qint64 lngID) {
    return remove(kDeleteExpense, "tblExpense", "ExpID", "Delete this Expense Record?", strID,
                  lngID);
}
bool Furrowmark::DeleteSupplier(QString& strID, qint64 lngID) {
    return remove(kDeleteSupplier, "tblSupplier", "SupplierID", "Delete this Supplier Record?",
                  strID, lngID);
}

}  // namespace crop
