// The record store against a database made by the installer step: every reader, key
// query, writer and deleter on the stored rows, and the call frame's failure paths.
#include <sqlcipher/sqlite3.h>

#include <QLocale>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "platform/InstallationDatabase.h"
#include "platform/com/ClassFactory.h"
#include "platform/db/LockWait.h"
#include "store/CropClient.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FileModes.h"
#include "tests/support/StoreFixture.h"

using crop::IFurrowmark;
using crop::RecordSet;
using testsupport::errorBoxLines;
using testsupport::expectNothingOpen;
using testsupport::kDateAndTime;
using testsupport::kDateOnly;
using testsupport::ProgramFolder;

namespace {

// The `ID` of a table's first row, which its update or delete is for.
constexpr qint64 kFirstRow = 1;

// A one-character string holding U+0000. ownerProfileIsAddedAndUpdated puts it inside the
// first-name element and expects AddOwner to drop it from the caller's element, so " An\0n " comes
// back as " Ann ".
const QString kNul(QChar(u'\0'));
// Text with a quote, a closing parenthesis, a semicolon and an SQL comment marker. Tests store it
// in a field and expect it back unchanged. They also expect tblSupplier to still answer a count,
// so the text was bound or quoted as a value and never run.
const QString kInjection = QStringLiteral("Robert'); DROP TABLE tblSupplier;--");

// Eleven elements in the order the owner writers read them. Element 0 is LName, 1 FName, 2
// Address, 3 City, 4 State, 5 Zip, 6 Email, 7 FullName, 8 FarmName and 9 OwnerID. Element 10
// reaches no column. The blanks around element 0 check that the stored value is trimmed while the
// element keeps them.
QStringList ownerArray(const QString& farm = QStringLiteral("Lee's Acres")) {
    return {"  Lee ",          "Ann",     "1 Mill Road", "Fargo", "ND",     "58102",
            "ann@example.org", "Ann Lee", farm,          "F-1",   "ignored"};
}

// Thirteen elements: 0 is the key, then Supplier, Address, City, State, Zip, Phone, FAX, Contact,
// Email, URL and Notes at 11; element 12 is unused. The quote in the name checks doubling. The
// notes' inner CR LF is kept and their trailing blanks are trimmed, giving "Bulk\r\nonly".
QStringList supplierArray(const QString& key) {
    return {key,      "O'Neil Seeds",    "2 Elevator St",         "Minot",
            "ND",     "58701",           "701-555-0100",          "701-555-0101",
            "Pat",    "pat@example.org", "https://seeds.example", "Bulk\r\nonly  ",
            "ignored"};
}

// Twelve elements shared by seed, chemical and fertilizer rows: 0 key, 1 FieldName, 2 type, 3
// number, 4 Manufacturer, 5 Supplier, 6 amount type, 7 FieldCrop, 8 Applicator, 9 Notes, 10
// RatePerAcreQty, and 11 unused. The quote in element 5 is doubled in place, and the notes lose
// their trailing blanks.
QStringList applicationArray(const QString& key) {
    return {key,      "North 40", "Hybrid",  "H-7",          "Pioneer", "O'Neil Seeds",
            "Pounds", "Corn",     "Planter", "Dry spring  ", "Lbs",     "ignored"};
}

// Ten elements: 0 key, 1 LowTemp, 2 HighTemp, 3 WindDir, 4 WindSpeed, 5 Sky, 6 Humidity, 7
// GeneralCond, 8 Notes, and 9 unused. The values stay text in the row, so "-4" reads back as "-4".
QStringList weatherArray(const QString& key) {
    return {key, "-4", "12", "NW", "15", "Clear", "29.92", "Farmer's frost", "note", "ignored"};
}

// A date at midnight, as a date picker gives it. With no time of day the store keeps only the date
// part. aDateWithATimeOfDayKeepsIt shows that a nonzero time is kept with its seconds.
const QDateTime kPickerDate(QDate(2026, 4, 15), QTime(0, 0));

// The record store's writing statements as the engine prepared them, on every connection
// this process opens once the log is started. Only INSERT and UPDATE texts are kept: the
// key's PRAGMA never enters the log.
QStringList& writtenStatements() {
    // A function-local static: one list for the whole process, built on first use and shared by
    // every traced connection. Tests clear it before the call they watch.
    static QStringList statements;
    return statements;
}

int logWrittenStatement(unsigned, void*, void*, void* text) {
    const QString sql = QString::fromUtf8(static_cast<const char*>(text));
    if (sql.startsWith(QLatin1String("INSERT")) || sql.startsWith(QLatin1String("UPDATE")))
        writtenStatements() << sql;
    // The engine ignores this result for statement events; zero is the value the API documents.
    return 0;
}

// The entry point sqlite3_auto_extension calls for each connection opened after registration. It
// attaches the statement trace to that connection. Returning SQLITE_OK lets the open go on; an
// error code would make that open fail.
int traceConnection(sqlite3* connection, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, logWrittenStatement, nullptr);
    return SQLITE_OK;
}

// The lambda initialising the static runs once per process, so the extension is registered only
// once however many data rows call this. It covers only connections opened later, which suffices
// because the store opens its connection per call, as expectNothingOpen after each call requires.
void startStatementLog() {
    static const bool started = [] {
        using EntryPoint = void (*)();
        // sqlite3_auto_extension takes a plain void(*)() and calls it with the full entry-point
        // signature, so the cast back is required by the API.
        return sqlite3_auto_extension(reinterpret_cast<EntryPoint>(traceConnection)) == SQLITE_OK;
    }();
    // On failure QVERIFY returns from this helper only, but the test function is still marked as
    // failed.
    QVERIFY(started);
}

// The named column of the current row. It gives a null QVariant when the call did not run or gave
// no rows, so a comparison fails plainly instead of reading a row that is not there.
QVariant fieldOf(const RecordSet& rows, const QString& column) {
    return rows.ran() && !rows.rows().eof() ? rows.rows().value(column) : QVariant();
}

}  // namespace

// These registrations let QTest data columns carry the callables each data-driven test fetches.
Q_DECLARE_METATYPE(std::function<RecordSet(IFurrowmark&)>)
Q_DECLARE_METATYPE(std::function<bool(IFurrowmark&)>)
Q_DECLARE_METATYPE(std::function<bool(IFurrowmark&, QString&)>)
using AddFunction = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                       const QVariant&, double, const QDateTime&)>;
using UpdateFunction = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                          double, double, const QDateTime&)>;
// AddFunction takes the cost as a QVariant. UpdateFunction takes a double cost and no row number,
// which the lambdas that fill these columns supply as kFirstRow.
Q_DECLARE_METATYPE(AddFunction)
Q_DECLARE_METATYPE(UpdateFunction)

class TestRecordStore : public QObject {
    Q_OBJECT

  private slots:
    // QTest calls init before each test function and each of its data rows, so every case gets a
    // fresh program folder and store. emplace first destroys the fixture left from the previous
    // case.
    void init() {
        m_fixture.emplace();
        QVERIFY(m_fixture->folder.isValid());
    }
    // Checks that the case left no connection or transaction open, then drops the fixture. The
    // guard skips the check when no store exists. Resetting the default locale undoes
    // storedValuesDoNotDependOnTheLocale, so later cases parse and format numbers under C rules.
    void cleanup() {
        if (m_fixture->store) expectNothingOpen(*m_fixture->store, m_fixture->folder);
        m_fixture.reset();
        QLocale::setDefault(QLocale::c());
    }

    // One row per reader: the column its result must carry even with no rows, and whether a
    // freshly installed database already has rows for it. Only the crop and seed-type lists come
    // filled; every other table starts empty.
    void readersOnAnEmptyDatabase_data() {
        QTest::addColumn<std::function<RecordSet(IFurrowmark&)>>("reader");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("hasRows");
        using R = std::function<RecordSet(IFurrowmark&)>;
        QTest::newRow("LoadOwner")
            << R([](IFurrowmark& s) { return s.LoadOwner(); }) << "FarmName" << false;
        QTest::newRow("LoadCrop") << R([](IFurrowmark& s) { return s.LoadCrop(); }) << "CropType"
                                  << true;
        QTest::newRow("LoadSeedType")
            << R([](IFurrowmark& s) { return s.LoadSeedType(); }) << "SeedType" << true;
        QTest::newRow("LoadWeather")
            << R([](IFurrowmark& s) { return s.LoadWeather(); }) << "ListDate" << false;
        QTest::newRow("LoadSuppliers")
            << R([](IFurrowmark& s) { return s.LoadSuppliers(); }) << "Supplier" << false;
        QTest::newRow("LoadExpenses")
            << R([](IFurrowmark& s) { return s.LoadExpenses(); }) << "Fuel" << false;
        QTest::newRow("LoadSeed") << R([](IFurrowmark& s) { return s.LoadSeed(); }) << "SeedCost"
                                  << false;
        QTest::newRow("LoadChem") << R([](IFurrowmark& s) { return s.LoadChem(); }) << "ChemCost"
                                  << false;
        QTest::newRow("LoadFert") << R([](IFurrowmark& s) { return s.LoadFert(); }) << "FertCost"
                                  << false;
        QTest::newRow("RefreshFarmProfile")
            << R([](IFurrowmark& s) { return s.RefreshFarmProfile(); }) << "OwnerID" << false;
        QTest::newRow("RefreshSuppliers")
            << R([](IFurrowmark& s) { return s.RefreshSuppliers(); }) << "SupplierID" << false;
        QTest::newRow("RefreshWeather")
            << R([](IFurrowmark& s) { return s.RefreshWeather(); }) << "WeatherID" << false;
        QTest::newRow("RefreshExpenses")
            << R([](IFurrowmark& s) { return s.RefreshExpenses(); }) << "ExpID" << false;
        QTest::newRow("RefreshSeed")
            << R([](IFurrowmark& s) { return s.RefreshSeed(); }) << "SeedID" << false;
        QTest::newRow("RefreshFert")
            << R([](IFurrowmark& s) { return s.RefreshFert(); }) << "FertID" << false;
        QTest::newRow("RefreshChem")
            << R([](IFurrowmark& s) { return s.RefreshChem(); }) << "ChemID" << false;
    }

    // ran() separates a query that ran and found nothing from one that failed. hasColumn is
    // checked before the row count so that an empty result still proves the SELECT named the
    // expected column. No box may be shown, and the connection must be closed afterwards.
    void readersOnAnEmptyDatabase() {
        QFETCH(std::function<RecordSet(IFurrowmark&)>, reader);
        QFETCH(QString, column);
        QFETCH(bool, hasRows);
        const RecordSet rows = reader(*m_fixture->store);
        QVERIFY(rows.ran());
        QVERIFY(rows.rows().hasColumn(column));
        QCOMPARE(!rows.rows().isEmpty(), hasRows);
        QVERIFY(m_fixture->messages.shown().isEmpty());
        expectNothingOpen(*m_fixture->store, m_fixture->folder);
    }

    // Each key query with the table it reads, a key column that must be filled to insert a row,
    // and the name of the one field it returns.
    void keyQueriesGiveTheHighestId_data() {
        QTest::addColumn<std::function<RecordSet(IFurrowmark&)>>("query");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("field");
        using Q = std::function<RecordSet(IFurrowmark&)>;
        QTest::newRow("GetNewExpID")
            << Q([](IFurrowmark& s) { return s.GetNewExpID(); }) << "tblExpense"
            << "ExpID"
            << "NewExpID";
        QTest::newRow("GetNewSupplierID")
            << Q([](IFurrowmark& s) { return s.GetNewSupplierID(); }) << "tblSupplier"
            << "SupplierID"
            << "NewSupplierID";
        QTest::newRow("GetNewSeedID")
            << Q([](IFurrowmark& s) { return s.GetNewSeedID(); }) << "tblSeed"
            << "SeedID"
            << "NewSeedID";
        QTest::newRow("GetNewChemID")
            << Q([](IFurrowmark& s) { return s.GetNewChemID(); }) << "tblChem"
            << "ChemID"
            << "NewChemID";
        QTest::newRow("GetNewFertID")
            << Q([](IFurrowmark& s) { return s.GetNewFertID(); }) << "tblFert"
            << "FertID"
            << "NewFertID";
        QTest::newRow("GetNewWeatherID")
            << Q([](IFurrowmark& s) { return s.GetNewWeatherID(); }) << "tblWeather"
            << "WeatherID"
            << "NewWeatherID";
    }

    // The inserted IDs 1, 2 and 7 leave a gap, so the expected 7 shows the query takes the highest
    // ID rather than counting rows (a count would give 3). After 7 is deleted, the next row
    // inserted without an ID gets 8 from the table, and the query reports 8.
    void keyQueriesGiveTheHighestId() {
        QFETCH(std::function<RecordSet(IFurrowmark&)>, query);
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, field);

        // On an empty table the query still returns exactly one row, whose field is NULL. The
        // caller turns that into its first number.
        RecordSet empty = query(*m_fixture->store);
        QVERIFY(empty.ran() && !empty.rows().isEmpty());
        QCOMPARE(empty.rows().rowCount(), 1u);
        QVERIFY(fieldOf(empty, field).isNull());  // no rows: no value, the first number is 1

        // Rows are written straight through the fixture's own connection with explicit IDs,
        // bypassing the store. Each gets a distinct key text such as "K-7".
        for (int id : {1, 2, 7})
            m_fixture->folder.query(
                QStringLiteral("INSERT INTO %1 (ID,%2) VALUES (?,?);").arg(table, keyColumn),
                {id, QStringLiteral("K-%1").arg(id)});
        QCOMPARE(fieldOf(query(*m_fixture->store), field).toInt(), 7);
        m_fixture->folder.query(QStringLiteral("DELETE FROM %1 WHERE ID=7;").arg(table));
        // The highest ID is gone, yet numbering goes on past it: no number comes back.
        m_fixture->folder.query(
            QStringLiteral("INSERT INTO %1 (%2) VALUES ('K-new');").arg(table, keyColumn));
        QCOMPARE(fieldOf(query(*m_fixture->store), field).toInt(), 8);
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

    // AddOwner edits the caller's list in place: NUL characters are removed and quotes doubled,
    // while surrounding blanks stay. The stored row holds the trimmed, single-quote values. The
    // update then checks which columns it rewrites and which it leaves alone.
    void ownerProfileIsAddedAndUpdated() {
        QStringList owner = ownerArray();
        owner[1] = QStringLiteral(" An") + kNul + QStringLiteral("n ");
        QVERIFY(m_fixture->store->AddOwner(owner));
        QCOMPARE(owner[8],
                 QStringLiteral("Lee''s Acres"));      // the caller's element, cleaned in place
        QCOMPARE(owner[0], QStringLiteral("  Lee "));  // blanks stay in the element
        QCOMPARE(owner[1], QStringLiteral(" Ann "));

        // A fresh database has no owner row, so after one add LoadOwner must give exactly one.
        // OwnerID comes from element 9 and the trimmed LName from element 0.
        RecordSet row = m_fixture->store->LoadOwner();
        QCOMPARE(row.rows().rowCount(), 1u);
        QCOMPARE(row.rows().value("OwnerID").toString(), QStringLiteral("F-1"));
        QCOMPARE(row.rows().value("LName").toString(), QStringLiteral("Lee"));
        QCOMPARE(row.rows().value("FName").toString(), QStringLiteral("Ann"));
        QCOMPARE(row.rows().value("FarmName").toString(), QStringLiteral("Lee's Acres"));
        QCOMPARE(row.rows().value("FullName").toString(), QStringLiteral("Ann Lee"));
        QCOMPARE(row.rows().value("Email").toString(), QStringLiteral("ann@example.org"));
        // AddDate is a date-and-time stamp taken at the call, not a date the caller passed.
        // ModDate stays NULL until an update.
        QVERIFY(kDateAndTime.match(row.rows().value("AddDate").toString()).hasMatch());
        QVERIFY(row.rows().value("ModDate").isNull());
        const QString added = row.rows().value("AddDate").toString();

        // The farm name carries the injection text. Element 9 changes but OwnerID stays "F-1",
        // because the owner update's statement has no OwnerID column.
        QStringList update = ownerArray(kInjection);
        update[6] = QString();               // the e-mail address is optional
        update[9] = QStringLiteral("F-99");  // not read by the update
        QVERIFY(m_fixture->store->UpdateOwner(update));
        row = m_fixture->store->LoadOwner();
        QCOMPARE(row.rows().rowCount(), 1u);
        QCOMPARE(row.rows().value("FarmName").toString(), kInjection);
        QCOMPARE(row.rows().value("Email").toString(), QString());
        // An empty e-mail element is stored as an empty string, not as NULL.
        QVERIFY(!row.rows().value("Email").isNull());
        QCOMPARE(row.rows().value("OwnerID").toString(), QStringLiteral("F-1"));
        // The update keeps AddDate as the add stored it and stamps ModDate.
        QCOMPARE(row.rows().value("AddDate").toString(), added);
        QVERIFY(kDateAndTime.match(row.rows().value("ModDate").toString()).hasMatch());
        // tblSupplier still exists and counts zero rows, so the injection text in FarmName was
        // stored as data.
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 0);
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

    // Each writer with the exact statement text the engine must prepare. Comparing the text fixes
    // the column order against the order in which values are bound. The owner update's statement
    // has no WHERE clause, and every application update matches both the key text and the row
    // number.
    void writersSetTheirColumnsInTheirOrder_data() {
        QTest::addColumn<std::function<bool(IFurrowmark&)>>("write");
        QTest::addColumn<QString>("sql");
        using W = std::function<bool(IFurrowmark&)>;
        // Builds one application update's text. For "Chem" it yields tblChem, ChemType, ChemID and
        // so on. COALESCE(?,AppDate) keeps the stored date when the date is bound as NULL, which
        // anUpdateWithoutADateKeepsTheStoredOne relies on.
        const auto applicationUpdate = [](const char* kind) {
            return QStringLiteral(
                       "UPDATE tbl%1 SET FieldName=?,%1Type=?,%1Number=?,Manufacturer=?,"
                       "Supplier=?,%1Amount=?,%1AmountType=?,%1Cost=?,FieldCrop=?,Applicator=?,"
                       "RatePerAcre=?,RatePerAcreQty=?,AcresCovered=?,AppDate=COALESCE(?,AppDate),"
                       "Notes=?,"
                       "ModDate=? WHERE %1ID=? AND ID=?;")
                .arg(QString::fromLatin1(kind));
        };
        // Eleven placeholders. OwnerID comes first in the column list although it is element 9 of
        // the array.
        QTest::newRow("AddOwner")
            << W([](IFurrowmark& s) {
                   QStringList t = ownerArray();
                   return s.AddOwner(t);
               })
            << "INSERT INTO tblOwner (OwnerID,LName,FName,Address,City,State,Zip,Email,FullName,"
               "FarmName,AddDate) VALUES (?,?,?,?,?,?,?,?,?,?,?);";
        QTest::newRow("UpdateOwner")
            << W([](IFurrowmark& s) {
                   QStringList t = ownerArray();
                   return s.UpdateOwner(t);
               })
            << "UPDATE tblOwner SET LName=?,FName=?,FullName=?,Address=?,City=?,State=?,Zip=?,"
               "Email=?,FarmName=?,ModDate=?;";
        // Seventeen placeholders. AppDate follows Notes, and the key column SeedID leads.
        QTest::newRow("AddSeed")
            << W([](IFurrowmark& s) {
                   QStringList t = applicationArray("SID-1");
                   return s.AddSeed(t, {1, 1}, 1.0, 1, kPickerDate);
               })
            << "INSERT INTO tblSeed (SeedID,FieldName,SeedType,SeedNumber,Manufacturer,Supplier,"
               "SeedAmount,SeedAmountType,SeedCost,FieldCrop,Applicator,RatePerAcre,"
               "RatePerAcreQty,AcresCovered,Notes,AppDate,AddDate) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);";
        // Each update rewrites the record its add stored.
        const auto addThenUpdate = [](auto add, auto update, const char* key) {
            // Takes member-function pointers so one helper serves seed, chemical and fertilizer.
            // The update needs a stored row to match, so the add runs first; the last logged
            // statement is then the update's. Because of &&, a failed add skips the update and the
            // data row fails.
            return W([=](IFurrowmark& s) {
                QStringList added = applicationArray(key);
                QStringList changed = applicationArray(key);
                return (s.*add)(added, {1, 1}, 1.0, 1, kPickerDate) &&
                       (s.*update)(changed, {1, 1}, 1, 1, kPickerDate, kFirstRow);
            });
        };
        QTest::newRow("UpdateSeed")
            << addThenUpdate(&IFurrowmark::AddSeed, &IFurrowmark::UpdateSeed, "SID-1")
            << applicationUpdate("Seed");
        QTest::newRow("UpdateChemical")
            << addThenUpdate(&IFurrowmark::AddChemical, &IFurrowmark::UpdateChemical, "CID-1")
            << applicationUpdate("Chem");
        QTest::newRow("UpdateFertilizer")
            << addThenUpdate(&IFurrowmark::AddFertilizer, &IFurrowmark::UpdateFertilizer, "FID-1")
            << applicationUpdate("Fert");
    }

    // The log starts before the store opens its connection, so that connection is traced. It is
    // cleared first so that only this call's statements count. The last INSERT or UPDATE logged
    // must match exactly; an earlier add in the same call sits before it.
    void writersSetTheirColumnsInTheirOrder() {
        QFETCH(std::function<bool(IFurrowmark&)>, write);
        QFETCH(QString, sql);
        startStatementLog();
        writtenStatements().clear();
        QVERIFY(write(*m_fixture->store));
        QVERIFY(!writtenStatements().isEmpty());
        QCOMPARE(writtenStatements().constLast(), sql);
        QVERIFY(m_fixture->messages.shown().isEmpty());
    }

    // The owner update has no WHERE clause, so on an empty table it changes zero rows and still
    // reports success. Unlike the keyed updates, it does not insert a row.
    void updateOwnerRewritesEveryRow() {
        QStringList update = ownerArray();
        QVERIFY(
            m_fixture->store->UpdateOwner(update));  // no row: nothing to change, still committed
        QCOMPARE(m_fixture->folder.count("tblOwner"), 0);
    }

    // The database itself refuses a second owner row with a UNIQUE constraint error, so the count
    // stays 1. The failure gives one box, whose third line carries the engine's message and whose
    // last line names the member. It also sets strFunction and writes a log block labelled
    // "AddOwner - DLL Function".
    void secondOwnerProfileIsRefused() {
        QStringList owner = ownerArray();
        QVERIFY(m_fixture->store->AddOwner(owner));
        QStringList second = ownerArray(QStringLiteral("Other Farm"));
        QVERIFY(!m_fixture->store->AddOwner(second));
        QCOMPARE(m_fixture->folder.count("tblOwner"), 1);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QStringList box = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(box.last(), QStringLiteral("Function: AddOwner"));
        QVERIFY2(box.at(2).contains(QStringLiteral("UNIQUE")), qPrintable(box.join("|")));
        QCOMPARE(m_fixture->store->strFunction(), QStringLiteral("AddOwner"));
        QVERIFY(m_fixture->folder.errorLog().contains(QStringLiteral("AddOwner - DLL Function")));
    }

    // The contact field carries the injection text. Notes keep their inner line break and lose
    // trailing blanks. The update is matched by key and row 1, renames the supplier, keeps AddDate
    // and stamps ModDate. RefreshSuppliers then returns the same key.
    void suppliersAreAddedAndUpdated() {
        QStringList supplier = supplierArray(QStringLiteral("S-1"));
        supplier[8] = kInjection;
        QVERIFY(m_fixture->store->AddSupplier(supplier));
        RecordSet row = m_fixture->store->LoadSuppliers();
        QCOMPARE(row.rows().value("SupplierID").toString(), QStringLiteral("S-1"));
        QCOMPARE(row.rows().value("Supplier").toString(), QStringLiteral("O'Neil Seeds"));
        QCOMPARE(row.rows().value("Contact").toString(), kInjection);
        QCOMPARE(row.rows().value("Notes").toString(), QStringLiteral("Bulk\r\nonly"));
        QCOMPARE(row.rows().value("URL").toString(), QStringLiteral("https://seeds.example"));
        QVERIFY(kDateAndTime.match(row.rows().value("AddDate").toString()).hasMatch());
        QVERIFY(row.rows().value("ModDate").isNull());
        const QString added = row.rows().value("AddDate").toString();

        QStringList update = supplierArray(QStringLiteral("S-1"));
        update[1] = QStringLiteral("Renamed Co-op");
        QVERIFY(m_fixture->store->UpdateSupplier(update, kFirstRow));
        row = m_fixture->store->LoadSuppliers();
        QCOMPARE(row.rows().rowCount(), 1u);
        QCOMPARE(row.rows().value("Supplier").toString(), QStringLiteral("Renamed Co-op"));
        QCOMPARE(row.rows().value("SupplierID").toString(), QStringLiteral("S-1"));
        QCOMPARE(row.rows().value("AddDate").toString(), added);
        QVERIFY(kDateAndTime.match(row.rows().value("ModDate").toString()).hasMatch());
        QCOMPARE(fieldOf(m_fixture->store->RefreshSuppliers(), "SupplierID").toString(),
                 QStringLiteral("S-1"));
    }

    // Two keys that differ only by a trailing quote. The update and the delete must touch only the
    // row whose key has the quote, so the key is compared as a bound value rather than pasted into
    // the SQL. The caller's key element comes back with its quote doubled, as with other text
    // elements.
    void aKeyWithAQuoteIsMatchedLiterally() {
        QStringList first = supplierArray(QStringLiteral("S-1'"));
        QStringList second = supplierArray(QStringLiteral("S-1"));
        QVERIFY(m_fixture->store->AddSupplier(first));
        QVERIFY(m_fixture->store->AddSupplier(second));
        QStringList update = supplierArray(QStringLiteral("S-1'"));
        update[1] = QStringLiteral("Only the quoted one");
        QVERIFY(m_fixture->store->UpdateSupplier(update, kFirstRow));
        QCOMPARE(update[0], QStringLiteral("S-1''"));
        const db::ResultSet rows = m_fixture->folder.query(
            QStringLiteral("SELECT Supplier FROM tblSupplier WHERE SupplierID='S-1';"));
        QCOMPARE(rows.value("Supplier").toString(), QStringLiteral("O'Neil Seeds"));

        // The delete's YES/NO question is answered Yes from the script. "S-1'" was added first and
        // so holds row 1, which is why kFirstRow matches it.
        m_fixture->messages.answer(ui::Answer::Yes);
        QString key = QStringLiteral("S-1'");
        QVERIFY(m_fixture->store->DeleteSupplier(key, kFirstRow));
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 1);
    }

    // A record number given again once its record is gone: an update or a delete for the
    // stored row that bore it changes nothing, the new row least of all, asks nothing and
    // says why; the stored row itself, changed by another program since, is still updated.
    void aNumberGivenAgainIsNotTheChosenRow() {
        // The flow: the update matches both the key and the row number chosen earlier. A row
        // another program merely edited still matches. After every row is removed and "S-1" is
        // added again under a new number, the old number matches no row.
        ProgramFolder& folder = m_fixture->folder;
        IFurrowmark& store = *m_fixture->store;
        QStringList first = supplierArray(QStringLiteral("S-1"));
        QVERIFY(store.AddSupplier(first));
        // The stored row number of "S-1" as the store would have offered it to the caller.
        const qint64 chosen = folder.storedRow("tblSupplier", "SupplierID", "S-1");
        // A change made by another connection to a column the store does not compare. The update
        // that follows still finds the row by key and number.
        folder.query(QStringLiteral("UPDATE tblSupplier SET City='Elsewhere';"));
        QStringList changed = supplierArray(QStringLiteral("S-1"));
        changed[1] = QStringLiteral("Renamed Co-op");
        QVERIFY(store.UpdateSupplier(changed, chosen));
        QCOMPARE(folder.query(QStringLiteral("SELECT Supplier FROM tblSupplier;"))
                     .value("Supplier")
                     .toString(),
                 QStringLiteral("Renamed Co-op"));

        folder.query(QStringLiteral("DELETE FROM tblSupplier;"));
        QStringList again = supplierArray(QStringLiteral("S-1"));
        again[1] = QStringLiteral("Newco");
        QVERIFY(store.AddSupplier(again));
        QVERIFY(folder.storedRow("tblSupplier", "SupplierID", "S-1") != chosen);
        // A snapshot of the table: its row count followed by every column of its first row.
        // Comparing the snapshots before and after shows the failed calls wrote nothing.
        const auto stored = [&] {
            db::ResultSet row = folder.query(QStringLiteral("SELECT * FROM tblSupplier;"));
            QStringList cells;
            for (const QString& column : row.columns()) cells << row.value(column).toString();
            return QString::number(row.rowCount()) + cells.join(QLatin1Char('|'));
        };
        const QString before = stored();
        QVERIFY(before.contains(QLatin1String("Newco")));

        // Earlier boxes are cleared so that exactly the two failures below are counted.
        m_fixture->messages.clear();
        m_fixture->messages.answer(ui::Answer::Yes);  // were it asked, the deletion confirmed
        QStringList update = supplierArray(QStringLiteral("S-1"));
        // Both calls fail before asking. Only two boxes are shown, both errors, so the scripted
        // Yes is never used.
        QVERIFY(!store.UpdateSupplier(update, chosen));
        QString key = QStringLiteral("S-1");
        QVERIFY(!store.DeleteSupplier(key, chosen));
        expectNothingOpen(store, folder);
        QCOMPARE(stored(), before);
        const QString why = QStringLiteral(
            "Another program has changed or removed the record \"S-1\" since it was chosen; "
            "choose it again.");
        // Both boxes carry error number 3021 and the same explanation, and the log holds that
        // explanation once for each failed call.
        QCOMPARE(m_fixture->messages.shown().size(), 2);
        for (const ui::Message& box : m_fixture->messages.shown()) {
            QCOMPARE(errorBoxLines(box).at(0), QStringLiteral("ERROR # 3021"));
            QCOMPARE(errorBoxLines(box).at(2), why);
        }
        QCOMPARE(m_fixture->folder.errorLog().count(why), 2);
    }

    // While a delete's question is on screen its transaction is open: another call on the
    // same instance meanwhile (a second delete, a key query) is refused with its own box,
    // and the confirmed delete is done.
    void aCallWhileADeleteAsksIsRefused() {
        // A delete shows its question while its transaction is open. The onShow hook makes two
        // more calls on the same instance from inside that question, and both must be refused
        // rather than run inside the open transaction.
        IFurrowmark& store = *m_fixture->store;
        for (const char* key : {"S-1", "S-2"}) {
            QStringList supplier = supplierArray(QString::fromLatin1(key));
            QVERIFY(store.AddSupplier(supplier));
        }
        testsupport::ScriptedMessages& messages = m_fixture->messages;
        messages.answer(ui::Answer::Yes);
        bool nestedDeleted = true;
        bool nestedKeyRead = true;
        bool asked = false;
        // Runs for every box shown. The asked flag and the title test limit the nested calls to
        // the first question, so the refusal boxes those calls raise do not start further calls.
        messages.onShow([&](const ui::Message& box) {
            if (asked || box.title != QStringLiteral("** WARNING **")) return;
            asked = true;
            QString other = QStringLiteral("S-2");
            // Row 2 holds "S-2", since it was added second. The nested delete must return false
            // and leave that row stored.
            nestedDeleted = store.DeleteSupplier(other, kFirstRow + 1);
            nestedKeyRead = store.GetNewSupplierID().ran();
        });
        QString key = QStringLiteral("S-1");
        // The outer delete still completes once the question returns Yes: only "S-1" is gone.
        QVERIFY(store.DeleteSupplier(key, kFirstRow));

        QVERIFY(asked);
        QVERIFY(!nestedDeleted);
        QVERIFY(!nestedKeyRead);
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 1);
        QCOMPARE(m_fixture->folder.query(QStringLiteral("SELECT SupplierID FROM tblSupplier;"))
                     .value("SupplierID")
                     .toString(),
                 QStringLiteral("S-2"));
        // Box 0 is the question. Boxes 1 and 2 are the refusals, in call order, each titled "Crop"
        // and naming its own member on its last line.
        QCOMPARE(messages.shown().size(), 3);
        for (int i : {1, 2}) {
            QCOMPARE(messages.shown().at(i).title, QStringLiteral("Crop"));
            QVERIFY2(messages.shown().at(i).text.contains(QStringLiteral("waiting for the answer")),
                     qPrintable(messages.shown().at(i).text));
        }
        QCOMPARE(errorBoxLines(messages.shown().at(1)).last(),
                 QStringLiteral("Function: DeleteSupplier"));
        QCOMPARE(errorBoxLines(messages.shown().at(2)).last(),
                 QStringLiteral("Function: GetNewSupplierID"));
        // Once answered, the instance takes calls again.
        QVERIFY(store.GetNewSupplierID().ran());
    }

    // While a call's statement waits for another program's lock, another call on the same
    // instance (a screen reader's press, which the wait does not hold back) is refused with
    // a box that names the lock, and the waiting save goes on once the lock is gone.
    void aCallWhileTheStoreWaitsForALockIsRefused() {
        // The fixture's own connection takes an exclusive lock, so the store's write has to wait
        // for it.
        IFurrowmark& store = *m_fixture->store;
        std::unique_ptr<db::Connection> holder = m_fixture->folder.connection();
        QVERIFY(holder->open());
        QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
        std::optional<bool> nestedKeyRead;
        // Clears the hooks when the test leaves, even through a failed QVERIFY, so no later case
        // runs this callback during its own lock waits.
        const auto noHooks = qScopeGuard([] { db::setLockWaitHooks({}); });
        // The first hook runs while the store waits for the lock. On its first run it makes a
        // nested key query and records whether that query ran. On a later run it destroys the
        // holder, whose connection closes and rolls back its open transaction, freeing the lock.
        // The test therefore depends on the hook running more than once during one wait.
        db::setLockWaitHooks({[&] {
                                  if (nestedKeyRead) {
                                      holder.reset();
                                      return;
                                  }
                                  nestedKeyRead = store.GetNewSupplierID().ran();
                              },
                              {}});
        QStringList supplier = supplierArray(QStringLiteral("S-1"));
        // The waiting add finishes once the lock is gone: it returns true and the supplier is
        // stored.
        QVERIFY(store.AddSupplier(supplier));

        // The nested query was refused and did not run. Its box, titled "Crop", is the only one
        // shown, and its text names the other program's lock.
        QCOMPARE(nestedKeyRead, std::optional<bool>(false));
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 1);
        const QList<ui::Message>& shown = m_fixture->messages.shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QStringLiteral("Crop"));
        QVERIFY2(shown.at(0).text.contains(QStringLiteral("another program to let go")),
                 qPrintable(shown.at(0).text));
        QCOMPARE(errorBoxLines(shown.at(0)).last(), QStringLiteral("Function: GetNewSupplierID"));
        testsupport::expectNothingOpen(store, m_fixture->folder);
    }

    // Amounts go to Seed, Chem, Fert, Fuel, Labor, Maint, Repairs, Utils, Parts and Other in that
    // order. The eleventh value, 555, reaches no column. The values check that cents survive above
    // 100,000 and that 0.01 is not rounded away.
    void expensesKeepTheirCentsAndDates() {
        const std::vector<double> amounts{0, 1234567.89, 0.01, 99999.99, 100000.01, 12.5,
                                          7, 8,          9,    10,       555 /* ignored */};
        // Five elements: ExpID, Crop, FieldName, Notes, and an unused last element.
        QStringList expense{"EID-1", "Wheat", "Home quarter", "Parts for the drill", "ignored"};
        QVERIFY(m_fixture->store->AddExpenses(expense, amounts, kPickerDate));
        RecordSet row = m_fixture->store->LoadExpenses();
        QCOMPARE(row.rows().value("ExpID").toString(), QStringLiteral("EID-1"));
        QCOMPARE(row.rows().value("Chem").toDouble(), 1234567.89);
        QCOMPARE(row.rows().value("Fert").toDouble(), 0.01);
        QCOMPARE(row.rows().value("Labor").toDouble(), 100000.01);
        QCOMPARE(row.rows().value("Other").toDouble(), 10.0);
        QCOMPARE(row.rows().value("Notes").toString(), QStringLiteral("Parts for the drill"));
        // An expense's AddDate is the date the caller passed, not a stamp of the call. At midnight
        // only its date part is stored.
        QCOMPARE(row.rows().value("AddDate").toString(), QStringLiteral("2026-04-15"));
        QVERIFY(row.rows().value("ModDate").isNull());

        // Ten amounts are enough for the update. The update also replaces AddDate with its own
        // date and stamps ModDate.
        const std::vector<double> changed{1, 2, 3, 4, 5, 6, 7, 8, 9, 10.25};
        expense = QStringList{"EID-1", "Barley", "West", "", ""};
        QVERIFY(m_fixture->store->UpdateExpenses(
            expense, changed, QDateTime(QDate(2026, 5, 1), QTime(0, 0)), kFirstRow));
        row = m_fixture->store->LoadExpenses();
        QCOMPARE(row.rows().value("Crop").toString(), QStringLiteral("Barley"));
        QCOMPARE(row.rows().value("Other").toDouble(), 10.25);
        QCOMPARE(row.rows().value("AddDate").toString(), QStringLiteral("2026-05-01"));
        QVERIFY(kDateAndTime.match(row.rows().value("ModDate").toString()).hasMatch());
        QCOMPARE(row.rows().value("ExpID").toString(), QStringLiteral("EID-1"));
    }

    // Under a German default locale the stored cost must still be a REAL and not locale-formatted
    // text, and dates keep their ISO form. cleanup restores the C locale afterwards.
    void storedValuesDoNotDependOnTheLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const std::vector<double> amounts{1234.56, 0, 0, 0, 0, 0, 0, 0, 0, 0.5};
        QStringList expense{"EID-1", "Roggen", "Feld", "", ""};
        QVERIFY(m_fixture->store->AddExpenses(expense, amounts, kPickerDate));
        db::ResultSet row = m_fixture->folder.query(
            QStringLiteral("SELECT typeof(Seed) AS t, Seed, AddDate FROM tblExpense;"));
        QCOMPARE(row.value("t").toString(), QStringLiteral("real"));
        QCOMPARE(row.value("Seed").toDouble(), 1234.56);
        QCOMPARE(row.value("AddDate").toString(), QStringLiteral("2026-04-15"));

        // A cost typed under a decimal comma reads as the same number.
        QStringList seed = applicationArray(QStringLiteral("SID-1"));
        // The cost arrives as text typed with a decimal comma and a thousands dot. The store reads
        // it under the current locale, so "1.234,5" is stored as 1234.5. The quantities {100, 40}
        // give the amount and the acres covered.
        QVERIFY(m_fixture->store->AddSeed(seed, {100, 40}, QVariant(QStringLiteral("1.234,5")), 2.5,
                                          kPickerDate));
        row = m_fixture->folder.query(
            QStringLiteral("SELECT SeedCost, RatePerAcre, AppDate FROM tblSeed;"));
        QCOMPARE(row.value("SeedCost").toDouble(), 1234.5);
        QCOMPARE(row.value("RatePerAcre").toDouble(), 2.5);
        QCOMPARE(row.value("AppDate").toString(), QStringLiteral("2026-04-15"));
    }

    // One row per application kind. Each row carries its add and update, the word naming the table
    // and its columns, and the prefix its keys use.
    void fieldApplicationsAreAddedAndUpdated_data() {
        using Add = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                       const QVariant&, double, const QDateTime&)>;
        using Update = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                          double, double, const QDateTime&)>;
        QTest::addColumn<Add>("add");
        QTest::addColumn<Update>("update");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("seed") << Add([](IFurrowmark& s, QStringList& t, const std::vector<int>& n,
                                        const QVariant& c, double r,
                                        const QDateTime& d) { return s.AddSeed(t, n, c, r, d); })
                              << Update([](IFurrowmark& s, QStringList& t,
                                           const std::vector<int>& n, double c, double r,
                                           const QDateTime& d) {
                                     return s.UpdateSeed(t, n, c, r, d, kFirstRow);
                                 })
                              << "Seed"
                              << "SID-";
        QTest::newRow("chemical")
            << Add([](IFurrowmark& s, QStringList& t, const std::vector<int>& n, const QVariant& c,
                      double r, const QDateTime& d) { return s.AddChemical(t, n, c, r, d); })
            << Update([](IFurrowmark& s, QStringList& t, const std::vector<int>& n, double c,
                         double r,
                         const QDateTime& d) { return s.UpdateChemical(t, n, c, r, d, kFirstRow); })
            << "Chem"
            << "CID-";
        QTest::newRow("fertilizer")
            << Add([](IFurrowmark& s, QStringList& t, const std::vector<int>& n, const QVariant& c,
                      double r, const QDateTime& d) { return s.AddFertilizer(t, n, c, r, d); })
            << Update(
                   [](IFurrowmark& s, QStringList& t, const std::vector<int>& n, double c, double r,
                      const QDateTime& d) { return s.UpdateFertilizer(t, n, c, r, d, kFirstRow); })
            << "Fert"
            << "FID-";
    }

    // One case per kind walks an add, an update of the same row, a text cost that parses, and
    // three costs that do not. column() prefixes the kind's word, so for "Fert" column("Cost") is
    // "FertCost".
    void fieldApplicationsAreAddedAndUpdated() {
        using Add = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                       const QVariant&, double, const QDateTime&)>;
        using Update = std::function<bool(IFurrowmark&, QStringList&, const std::vector<int>&,
                                          double, double, const QDateTime&)>;
        QFETCH(Add, add);
        QFETCH(Update, update);
        QFETCH(QString, kind);
        QFETCH(QString, prefix);
        const QString table = QStringLiteral("tbl") + kind;
        const auto column = [&kind](const char* suffix) {
            return kind + QString::fromLatin1(suffix);
        };

        // Quantity element 0 is the amount and element 1 the acres covered. Both 40000 and 33000
        // exceed 32767, the largest signed 16-bit value. Elements past the second reach no column
        // in everyColumnHoldsItsOwnValue.
        QStringList record = applicationArray(prefix + QStringLiteral("1"));
        // Quantities and acres past 16 bits, a cost past 100,000 with cents.
        QVERIFY(add(*m_fixture->store, record, {40000, 33000, 9, 9}, QVariant(123456.78), 1.75,
                    kPickerDate));
        // The supplier element comes back with its quote doubled, while the stored Supplier keeps
        // one quote.
        QCOMPARE(record[5], QStringLiteral("O''Neil Seeds"));
        db::ResultSet row = m_fixture->folder.query(QStringLiteral("SELECT * FROM %1;").arg(table));
        QCOMPARE(row.value(column("ID")).toString(), prefix + QStringLiteral("1"));
        QCOMPARE(row.value("FieldName").toString(), QStringLiteral("North 40"));
        QCOMPARE(row.value(column("Type")).toString(), QStringLiteral("Hybrid"));
        QCOMPARE(row.value(column("Number")).toString(), QStringLiteral("H-7"));
        QCOMPARE(row.value("Manufacturer").toString(), QStringLiteral("Pioneer"));
        QCOMPARE(row.value("Supplier").toString(), QStringLiteral("O'Neil Seeds"));
        QCOMPARE(row.value(column("Amount")).toInt(), 40000);
        QCOMPARE(row.value(column("AmountType")).toString(), QStringLiteral("Pounds"));
        QCOMPARE(row.value(column("Cost")).toDouble(), 123456.78);
        QCOMPARE(row.value("FieldCrop").toString(), QStringLiteral("Corn"));
        QCOMPARE(row.value("Applicator").toString(), QStringLiteral("Planter"));
        QCOMPARE(row.value("RatePerAcre").toDouble(), 1.75);
        QCOMPARE(row.value("RatePerAcreQty").toString(), QStringLiteral("Lbs"));
        QCOMPARE(row.value("AcresCovered").toInt(), 33000);
        QCOMPARE(row.value("Notes").toString(), QStringLiteral("Dry spring"));
        QCOMPARE(row.value("AppDate").toString(), QStringLiteral("2026-04-15"));
        QVERIFY(kDateAndTime.match(row.value("AddDate").toString()).hasMatch());
        QVERIFY(row.value("ModDate").isNull());
        const QString added = row.value("AddDate").toString();

        // The update's notes carry the injection text, with new amount, acres, cost, rate and
        // application date. The table must still hold exactly one row, with AddDate kept and
        // ModDate stamped.
        QStringList changed = applicationArray(prefix + QStringLiteral("1"));
        changed[1] = QStringLiteral("South 80");
        changed[9] = kInjection;
        QVERIFY(update(*m_fixture->store, changed, {5, 6}, 0.5, 3.25,
                       QDateTime(QDate(2026, 6, 2), QTime(0, 0))));
        row = m_fixture->folder.query(QStringLiteral("SELECT * FROM %1;").arg(table));
        QCOMPARE(row.rowCount(), 1u);
        QCOMPARE(row.value("FieldName").toString(), QStringLiteral("South 80"));
        QCOMPARE(row.value("Notes").toString(), kInjection);
        QCOMPARE(row.value(column("Amount")).toInt(), 5);
        QCOMPARE(row.value("AcresCovered").toInt(), 6);
        QCOMPARE(row.value(column("Cost")).toDouble(), 0.5);
        QCOMPARE(row.value("RatePerAcre").toDouble(), 3.25);
        QCOMPARE(row.value("AppDate").toString(), QStringLiteral("2026-06-02"));
        QCOMPARE(row.value("AddDate").toString(), added);
        QVERIFY(kDateAndTime.match(row.value("ModDate").toString()).hasMatch());

        // The cost variant: text that reads as a number is one; anything else fails the call.
        QStringList textCost = applicationArray(prefix + QStringLiteral("2"));
        // The default locale is C here, so "19.95" parses as a number and the row with key 2 is
        // stored.
        QVERIFY(add(*m_fixture->store, textCost, {1, 1}, QVariant(QStringLiteral("19.95")), 1,
                    kPickerDate));
        // A null variant, an empty string and a word each fail the add. Each shows one box and
        // leaves nothing open, so the table keeps its two rows and three boxes appear. The last
        // box carries error number 13.
        for (const QVariant& bad :
             {QVariant(), QVariant(QString()), QVariant(QStringLiteral("ten"))}) {
            QStringList record3 = applicationArray(prefix + QStringLiteral("3"));
            QVERIFY(!add(*m_fixture->store, record3, {1, 1}, bad, 1, kPickerDate));
            expectNothingOpen(*m_fixture->store, m_fixture->folder);
        }
        QCOMPARE(m_fixture->folder.count(table), 2);
        QCOMPARE(m_fixture->messages.shown().size(), 3);
        QVERIFY(errorBoxLines(m_fixture->messages.shown().last()).at(0) ==
                QStringLiteral("ERROR # 13"));
    }

    // Weather rows have a ListDate taken from the given date and no AddDate or ModDate column. The
    // update rewrites the text fields and the ListDate by key and row 1.
    void weatherIsAddedAndUpdated() {
        QStringList weather = weatherArray(QStringLiteral("W-1"));
        QVERIFY(m_fixture->store->AddWeather(weather, kPickerDate));
        RecordSet row = m_fixture->store->LoadWeather();
        QCOMPARE(row.rows().value("WeatherID").toString(), QStringLiteral("W-1"));
        QCOMPARE(row.rows().value("ListDate").toString(), QStringLiteral("2026-04-15"));
        QCOMPARE(row.rows().value("LowTemp").toString(), QStringLiteral("-4"));
        QCOMPARE(row.rows().value("Humidity").toString(),
                 QStringLiteral("29.92"));  // the barometer reading
        QCOMPARE(row.rows().value("GeneralCond").toString(), QStringLiteral("Farmer's frost"));
        QVERIFY(!row.rows().hasColumn("AddDate") && !row.rows().hasColumn("ModDate"));

        QStringList update = weatherArray(QStringLiteral("W-1"));
        update[5] = QStringLiteral("Overcast");
        QVERIFY(m_fixture->store->UpdateWeather(update, QDateTime(QDate(2026, 4, 16), QTime(0, 0)),
                                                kFirstRow));
        row = m_fixture->store->LoadWeather();
        QCOMPARE(row.rows().rowCount(), 1u);
        QCOMPARE(row.rows().value("Sky").toString(), QStringLiteral("Overcast"));
        QCOMPARE(row.rows().value("ListDate").toString(), QStringLiteral("2026-04-16"));
        QCOMPARE(row.rows().value("WeatherID").toString(), QStringLiteral("W-1"));
    }

    // Each writer puts every value in its own column: the add and the update of every
    // kind, with a text of its own in every element of the array (the key aside) and
    // numbers, amounts and dates that differ from one another and from the add's.
    void everyColumnHoldsItsOwnValue_data() {
        // prepare runs first and brings the table to the state the write starts from. It does
        // nothing for an add and is the same add for an update.
        QTest::addColumn<std::function<bool(IFurrowmark&)>>("prepare");
        QTest::addColumn<std::function<bool(IFurrowmark&)>>("write");
        QTest::addColumn<QString>("table");
        // Every column but ID; "now" is a time stamp of the call, "kept" the add's value.
        QTest::addColumn<QVariantMap>("expected");

        using Call = std::function<bool(IFurrowmark&, QStringList&)>;
        // Describes one writer pair. length is the array size. key is the element holding the
        // record key. texts maps each text column to its element. added and updated hold the
        // non-text values expected after each call. The two flags say whether AddDate is a stamp
        // of the add and whether a ModDate column exists.
        struct Kind {
            QString add;
            QString update;
            QString table;
            int length;
            int key;
            std::vector<std::pair<QString, int>> texts;  // column, element
            Call addCall;
            Call updateCall;
            QVariantMap added;    // the other values of the add
            QVariantMap updated;  // and of the update
            bool addDateIsNow;
            bool hasModDate;
        };
        // Both calls' dates are at midnight, so the expected dates are date parts only, and they
        // differ so that a date left unchanged shows.
        const QDateTime first(QDate(2026, 4, 15), QTime(0, 0));
        const QDateTime second(QDate(2026, 6, 2), QTime(0, 0));
        // The owner's key sits at element 9, and its element 10 maps to no column, so an extra
        // column holding that text fails the column count.
        std::vector<Kind> kinds{
            {"AddOwner",
             "UpdateOwner",
             "tblOwner",
             11,
             9,
             {{"OwnerID", 9},
              {"LName", 0},
              {"FName", 1},
              {"Address", 2},
              {"City", 3},
              {"State", 4},
              {"Zip", 5},
              {"Email", 6},
              {"FullName", 7},
              {"FarmName", 8}},
             [](IFurrowmark& s, QStringList& t) { return s.AddOwner(t); },
             [](IFurrowmark& s, QStringList& t) { return s.UpdateOwner(t); },
             {},
             {},
             true,
             true},
            {"AddSupplier",
             "UpdateSupplier",
             "tblSupplier",
             13,
             0,
             {{"SupplierID", 0},
              {"Supplier", 1},
              {"Address", 2},
              {"City", 3},
              {"State", 4},
              {"Zip", 5},
              {"Phone", 6},
              {"FAX", 7},
              {"Contact", 8},
              {"Email", 9},
              {"URL", 10},
              {"Notes", 11}},
             [](IFurrowmark& s, QStringList& t) { return s.AddSupplier(t); },
             [](IFurrowmark& s, QStringList& t) { return s.UpdateSupplier(t, kFirstRow); },
             {},
             {},
             true,
             true},
            {"AddWeather",
             "UpdateWeather",
             "tblWeather",
             10,
             0,
             {{"WeatherID", 0},
              {"LowTemp", 1},
              {"HighTemp", 2},
              {"WindDir", 3},
              {"WindSpeed", 4},
              {"Sky", 5},
              {"Humidity", 6},
              {"GeneralCond", 7},
              {"Notes", 8}},
             [first](IFurrowmark& s, QStringList& t) { return s.AddWeather(t, first); },
             [second](IFurrowmark& s, QStringList& t) {
                 return s.UpdateWeather(t, second, kFirstRow);
             },
             {{"ListDate", "2026-04-15"}},
             {{"ListDate", "2026-06-02"}},
             false,
             false},
        };
        const QStringList costs{"Seed",  "Chem",    "Fert",  "Fuel",  "Labor",
                                "Maint", "Repairs", "Utils", "Parts", "Other"};
        std::vector<double> addedCosts;
        std::vector<double> updatedCosts;
        // Expenses take AddDate from the passed date (so addDateIsNow is false) and do have a
        // ModDate. Their amounts follow the loop below.
        Kind expense{"AddExpenses",
                     "UpdateExpenses",
                     "tblExpense",
                     5,
                     0,
                     {{"ExpID", 0}, {"Crop", 1}, {"FieldName", 2}, {"Notes", 3}},
                     {},
                     {},
                     {{"AddDate", "2026-04-15"}},
                     {{"AddDate", "2026-06-02"}},
                     false,
                     true};
        // Add amounts are i + 1.5 (1.5 through 10.5) and update amounts i + 20.25 (20.25 through
        // 29.25). Every column thus gets a value no other column or call has, and a swapped pair
        // of columns fails.
        for (int i = 0; i < costs.size(); ++i) {
            addedCosts.push_back(i + 1.5);
            updatedCosts.push_back(i + 20.25);
            expense.added[costs[i]] = addedCosts.back();
            expense.updated[costs[i]] = updatedCosts.back();
        }
        // An eleventh amount the writers do not store. If it reached a column, that column's value
        // would not match.
        addedCosts.push_back(99);  // the unused last element
        updatedCosts.push_back(98);
        expense.addCall = [first, addedCosts](IFurrowmark& s, QStringList& t) {
            return s.AddExpenses(t, addedCosts, first);
        };
        expense.updateCall = [second, updatedCosts](IFurrowmark& s, QStringList& t) {
            return s.UpdateExpenses(t, updatedCosts, second, kFirstRow);
        };
        kinds.push_back(expense);

        using Add = bool (IFurrowmark::*)(QStringList&, const std::vector<int>&, const QVariant&,
                                          double, const QDateTime&);
        using Update = bool (IFurrowmark::*)(QStringList&, const std::vector<int>&, double, double,
                                             const QDateTime&, qint64);
        // The three application kinds, each with its column word, member names and member
        // pointers, so one loop builds their Kind entries.
        const std::tuple<QString, QString, QString, Add, Update> applications[] = {
            {"Seed", "AddSeed", "UpdateSeed", &IFurrowmark::AddSeed, &IFurrowmark::UpdateSeed},
            {"Chem", "AddChemical", "UpdateChemical", &IFurrowmark::AddChemical,
             &IFurrowmark::UpdateChemical},
            {"Fert", "AddFertilizer", "UpdateFertilizer", &IFurrowmark::AddFertilizer,
             &IFurrowmark::UpdateFertilizer},
        };
        for (const auto& [word, addName, updateName, add, update] : applications) {
            // Replaces %1 with the kind's word, so "%1Cost" becomes "SeedCost". The init-capture
            // copies the structured binding, which a lambda cannot capture directly before C++20.
            const auto named = [word = word](const char* column) {
                return QString::fromLatin1(column).replace(QStringLiteral("%1"), word);
            };
            // Quantities {11, 12, 13}: 11 is the amount, 12 the acres and 13 reaches no column.
            // The cost is 14.5 and the rate 15.25. The update uses 21, 22, 24.5 and 25.25.
            Kind kind{addName,
                      updateName,
                      named("tbl%1"),
                      12,
                      0,
                      {{named("%1ID"), 0},
                       {"FieldName", 1},
                       {named("%1Type"), 2},
                       {named("%1Number"), 3},
                       {"Manufacturer", 4},
                       {"Supplier", 5},
                       {named("%1AmountType"), 6},
                       {"FieldCrop", 7},
                       {"Applicator", 8},
                       {"Notes", 9},
                       {"RatePerAcreQty", 10}},
                      [first, add = add](IFurrowmark& s, QStringList& t) {
                          return (s.*add)(t, {11, 12, 13}, QVariant(14.5), 15.25, first);
                      },
                      [second, update = update](IFurrowmark& s, QStringList& t) {
                          return (s.*update)(t, {21, 22, 23}, 24.5, 25.25, second, kFirstRow);
                      },
                      {{named("%1Amount"), 11},
                       {"AcresCovered", 12},
                       {named("%1Cost"), 14.5},
                       {"RatePerAcre", 15.25},
                       {"AppDate", "2026-04-15"}},
                      {{named("%1Amount"), 21},
                       {"AcresCovered", 22},
                       {named("%1Cost"), 24.5},
                       {"RatePerAcre", 25.25},
                       {"AppDate", "2026-06-02"}},
                      true,
                      true};
            kinds.push_back(kind);
        }

        // The key in its place, and in every other element a text that names the element.
        const auto array = [](const Kind& kind, const char* prefix) {
            QStringList elements;
            for (int i = 0; i < kind.length; ++i)
                elements << (i == kind.key
                                 ? QStringLiteral("K-1")
                                 : QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
            return elements;
        };
        using W = std::function<bool(IFurrowmark&)>;
        // Each kind yields two data rows. The add starts from an empty table; the update starts
        // from the add's row and must overwrite every add value.
        for (const Kind& kind : kinds) {
            const QStringList added = array(kind, "a");
            const QStringList updated = array(kind, "u");
            QVariantMap onAdd = kind.added;
            QVariantMap onUpdate = kind.updated;
            for (const auto& [column, element] : kind.texts) {
                onAdd[column] = added[element];
                onUpdate[column] = updated[element];
            }
            // "now" means a fresh date-and-time stamp. "kept" means the value before the write,
            // which for the update is the add's stamp.
            if (kind.addDateIsNow) {
                onAdd[QStringLiteral("AddDate")] = QStringLiteral("now");
                onUpdate[QStringLiteral("AddDate")] = QStringLiteral("kept");
            }
            if (kind.hasModDate) {
                onAdd[QStringLiteral("ModDate")] = QVariant();
                onUpdate[QStringLiteral("ModDate")] = QStringLiteral("now");
            }
            const Call addCall = kind.addCall;
            const Call updateCall = kind.updateCall;
            // The writers edit their array in place, for example doubling quotes, so each run
            // copies the captured array and starts from the original texts.
            const W addIt = [addCall, added](IFurrowmark& s) {
                QStringList t = added;
                return addCall(s, t);
            };
            QTest::newRow(qPrintable(kind.add))
                << W([](IFurrowmark&) { return true; }) << addIt << kind.table << onAdd;
            QTest::newRow(qPrintable(kind.update))
                << addIt << W([updateCall, updated](IFurrowmark& s) {
                       QStringList t = updated;
                       return updateCall(s, t);
                   })
                << kind.table << onUpdate;
        }
    }

    // before is read after prepare, so "kept" compares with the add's stored value. Column names
    // other than ID must match the expected keys exactly in number and name, so a column filled
    // from the wrong element, or one left out, fails.
    void everyColumnHoldsItsOwnValue() {
        QFETCH(std::function<bool(IFurrowmark&)>, prepare);
        QFETCH(std::function<bool(IFurrowmark&)>, write);
        QFETCH(QString, table);
        QFETCH(QVariantMap, expected);
        QVERIFY(prepare(*m_fixture->store));
        const db::ResultSet before =
            m_fixture->folder.query(QStringLiteral("SELECT * FROM %1;").arg(table));
        QVERIFY(write(*m_fixture->store));
        QVERIFY(m_fixture->messages.shown().isEmpty());

        const db::ResultSet row =
            m_fixture->folder.query(QStringLiteral("SELECT * FROM %1;").arg(table));
        QCOMPARE(row.rowCount(), 1u);
        QStringList columns = row.columns();
        columns.removeAll(QStringLiteral("ID"));
        QCOMPARE(QStringList(expected.keys()).size(), columns.size());
        for (const QString& column : columns) {
            QVERIFY2(expected.contains(column), qPrintable(column));
            const QVariant want = expected.value(column);
            const QVariant stored = row.value(column);
            // Other values are compared as text, so a stored 14.5 matches an expected 14.5
            // whatever type the row reports.
            if (want == QStringLiteral("now"))
                QVERIFY2(kDateAndTime.match(stored.toString()).hasMatch(), qPrintable(column));
            else if (want == QStringLiteral("kept"))
                QCOMPARE(stored, before.value(column));
            else if (want.isNull())
                QVERIFY2(stored.isNull(), qPrintable(column));
            else
                QCOMPARE(stored.toString(), want.toString());
        }
    }

    // An update given no date leaves the stored date as it is, whatever it holds; the rest
    // of the row is updated.
    void anUpdateWithoutADateKeepsTheStoredOne() {
        // A null QDateTime binds NULL for the date, and the update's COALESCE keeps the ListDate,
        // and for expenses the AddDate, that the add stored.
        QStringList weather = weatherArray(QStringLiteral("W-1"));
        QVERIFY(m_fixture->store->AddWeather(weather, kPickerDate));
        QStringList update = weatherArray(QStringLiteral("W-1"));
        update[5] = QStringLiteral("Overcast");
        QVERIFY(m_fixture->store->UpdateWeather(update, QDateTime(), kFirstRow));
        RecordSet row = m_fixture->store->LoadWeather();
        QCOMPARE(row.rows().value("Sky").toString(), QStringLiteral("Overcast"));
        QCOMPARE(row.rows().value("ListDate").toString(), QStringLiteral("2026-04-15"));

        const std::vector<double> amounts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QStringList expense{"EID-1", "Wheat", "Home quarter", "", ""};
        QVERIFY(m_fixture->store->AddExpenses(expense, amounts, kPickerDate));
        expense = QStringList{"EID-1", "Barley", "West", "", ""};
        QVERIFY(m_fixture->store->UpdateExpenses(expense, amounts, QDateTime(), kFirstRow));
        row = m_fixture->store->LoadExpenses();
        QCOMPARE(row.rows().value("Crop").toString(), QStringLiteral("Barley"));
        QCOMPARE(row.rows().value("AddDate").toString(), QStringLiteral("2026-04-15"));
    }

    // With a nonzero time of day the stored value carries the time to the second after the date,
    // separated by one space.
    void aDateWithATimeOfDayKeepsIt() {
        QStringList weather = weatherArray(QStringLiteral("W-1"));
        QVERIFY(
            m_fixture->store->AddWeather(weather, QDateTime(QDate(2026, 4, 15), QTime(6, 30, 5))));
        QCOMPARE(fieldOf(m_fixture->store->LoadWeather(), "ListDate").toString(),
                 QStringLiteral("2026-04-15 06:30:05"));
    }

    // Each update names a key ending in "-9" on an empty table. It must fail, insert nothing, show
    // one box with error number 3021 naming the key, and log a block with its own label.
    void updatesOfAMissingKeyFail_data() {
        QTest::addColumn<std::function<bool(IFurrowmark&)>>("update");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("table");
        using U = std::function<bool(IFurrowmark&)>;
        QTest::newRow("UpdateSupplier") << U([](IFurrowmark& s) {
            QStringList t = supplierArray("S-9");
            return s.UpdateSupplier(t, kFirstRow);
        }) << "UpdateSupplier"
                                        << "tblSupplier";
        QTest::newRow("UpdateExpenses") << U([](IFurrowmark& s) {
            QStringList t{"EID-9", "", "", "", ""};
            return s.UpdateExpenses(t, std::vector<double>(10, 1.0), kPickerDate, kFirstRow);
        }) << "UpdateExpenses"
                                        << "tblExpense";
        QTest::newRow("UpdateSeed") << U([](IFurrowmark& s) {
            QStringList t = applicationArray("SID-9");
            return s.UpdateSeed(t, {1, 1}, 1, 1, kPickerDate, kFirstRow);
        }) << "UpdateSeed"
                                    << "tblSeed";
        QTest::newRow("UpdateChemical") << U([](IFurrowmark& s) {
            QStringList t = applicationArray("CID-9");
            return s.UpdateChemical(t, {1, 1}, 1, 1, kPickerDate, kFirstRow);
        }) << "UpdateChemical"
                                        << "tblChem";
        QTest::newRow("UpdateFertilizer") << U([](IFurrowmark& s) {
            QStringList t = applicationArray("FID-9");
            return s.UpdateFertilizer(t, {1, 1}, 1, 1, kPickerDate, kFirstRow);
        }) << "UpdateFertilizer"
                                          << "tblFert";
        QTest::newRow("UpdateWeather") << U([](IFurrowmark& s) {
            QStringList t = weatherArray("W-9");
            return s.UpdateWeather(t, kPickerDate, kFirstRow);
        }) << "UpdateWeather"
                                       << "tblWeather";
    }

    void updatesOfAMissingKeyFail() {
        QFETCH(std::function<bool(IFurrowmark&)>, update);
        QFETCH(QString, label);
        QFETCH(QString, table);
        QVERIFY(!update(*m_fixture->store));
        QCOMPARE(m_fixture->folder.count(table), 0);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QStringList box = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(box.at(0), QStringLiteral("ERROR # 3021"));
        QVERIFY2(box.at(2).startsWith(QStringLiteral("No record has the key")),
                 qPrintable(box.at(2)));
        QCOMPARE(box.last(), QStringLiteral("Function: ") + label);
        QVERIFY(m_fixture->folder.errorLog().contains(label + QStringLiteral(" - DLL Function")));
    }

    // Each deleter with its table, key column, question, the label its error box shows and the
    // label its log block uses. The box label can differ from the member's name, as DeleteFert's
    // "DeleteFertilizer" shows.
    void deletersAskBeforeTheyCommit_data() {
        QTest::addColumn<std::function<bool(IFurrowmark&, QString&)>>("remove");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("logLabel");
        using D = std::function<bool(IFurrowmark&, QString&)>;
        QTest::newRow("DeleteSeed")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteSeed(k, kFirstRow); }) << "tblSeed"
            << "SeedID"
            << "Delete this Seed Record?"
            << "DeleteSeed"
            << "Delete Seed - DLL Function";
        QTest::newRow("DeleteWeather")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteWeather(k, kFirstRow); })
            << "tblWeather"
            << "WeatherID"
            << "Delete this Weather Record?"
            << "DeleteWeather"
            << "Delete Weather - DLL Function";
        QTest::newRow("DeleteFert")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteFert(k, kFirstRow); }) << "tblFert"
            << "FertID"
            << "Delete this Fertilizer Record?"
            << "DeleteFertilizer"
            << "Delete Fertilizer - DLL Function";
        QTest::newRow("DeleteChem")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteChem(k, kFirstRow); }) << "tblChem"
            << "ChemID"
            << "Delete this Chemical Record?"
            << "DeleteChemical"
            << "Delete Chemical - DLL Function";
        QTest::newRow("DeleteExpense")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteExpense(k, kFirstRow); })
            << "tblExpense"
            << "ExpID"
            << "Delete this Expense Record?"
            << "DeleteExpense"
            << "Delete Expense - DLL Function";
        QTest::newRow("DeleteSupplier")
            << D([](IFurrowmark& s, QString& k) { return s.DeleteSupplier(k, kFirstRow); })
            << "tblSupplier"
            << "SupplierID"
            << "Delete this Supplier Record?"
            << "DeleteSupplier"
            << "Delete Supplier - DLL Function";
    }

    // Rows "K-1" and "K-2" take rows 1 and 2. A declined delete keeps both and logs nothing, and
    // the box is checked field by field. An accepted delete removes only row 1 of this table.
    // Asking again for "K-1" then finds no row and takes the error path without a question.
    void deletersAskBeforeTheyCommit() {
        QFETCH(std::function<bool(IFurrowmark&, QString&)>, remove);
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, question);
        QFETCH(QString, label);
        QFETCH(QString, logLabel);
        for (const char* key : {"K-1", "K-2"})
            m_fixture->folder.query(
                QStringLiteral("INSERT INTO %1 (%2) VALUES (?);").arg(table, keyColumn),
                {QString::fromLatin1(key)});
        // Another table's row with the same key must never be touched.
        const QString other = table == QStringLiteral("tblSeed") ? QStringLiteral("tblChem")
                                                                 : QStringLiteral("tblSeed");
        // The other table's key column, paired with the choice above.
        const QString otherKey = other == QStringLiteral("tblChem") ? QStringLiteral("ChemID")
                                                                    : QStringLiteral("SeedID");
        m_fixture->folder.query(
            QStringLiteral("INSERT INTO %1 (%2) VALUES ('K-1');").arg(other, otherKey));

        // While the question is on screen the deletion is not committed: others still see the row.
        int seenDuringQuestion = -1;
        // Counts the rows through the fixture's own connection while the YES/NO box is up. Seeing
        // 2 there shows the delete has not committed while it waits for the answer.
        m_fixture->messages.onShow([&](const ui::Message& box) {
            if (box.buttons == ui::Buttons::YesNo)
                seenDuringQuestion = m_fixture->folder.count(table);
        });

        m_fixture->messages.answer(ui::Answer::No);
        QString key = QStringLiteral("K-1");
        QVERIFY(!remove(*m_fixture->store, key));
        QCOMPARE(m_fixture->folder.count(table), 2);
        QCOMPARE(seenDuringQuestion, 2);
        expectNothingOpen(*m_fixture->store, m_fixture->folder);

        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const ui::Message box = m_fixture->messages.shown().first();
        QCOMPARE(box.text,
                 question + QStringLiteral("\r\n\r\nOnce deleted it can't be recovered!"));
        QCOMPARE(box.title, QStringLiteral("** WARNING **"));
        QCOMPARE(box.icon, ui::Icon::Question);
        QCOMPARE(box.buttons, ui::Buttons::YesNo);
        QCOMPARE(box.defaultButton, 2);

        m_fixture->messages.answer(ui::Answer::Yes);
        QVERIFY(remove(*m_fixture->store, key));
        QCOMPARE(m_fixture->folder.count(table), 1);
        QCOMPARE(m_fixture->folder.count(other), 1);
        QVERIFY(m_fixture->folder.errorLog().isEmpty());  // a declined deletion is no failure

        // A key that no row has: no question, the error path, nothing changed.
        m_fixture->messages.clear();
        QString missing = QStringLiteral("K-1");
        // No row has "K-1" any more, so the message names the key as missing. When the key still
        // exists under another row number, the message speaks of another program instead.
        QVERIFY(!remove(*m_fixture->store, missing));
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QStringList error = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(error.at(0), QStringLiteral("ERROR # 3021"));
        QCOMPARE(error.at(2), QStringLiteral("No record has the key \"K-1\"."));
        QCOMPARE(error.at(3), QStringLiteral("In the Dynamic Link Library"));
        QCOMPARE(error.at(4), QStringLiteral("Function: ") + label);
        QCOMPARE(m_fixture->messages.shown().first().title, QStringLiteral("Crop"));
        QCOMPARE(m_fixture->messages.shown().first().icon, ui::Icon::Critical);
        QCOMPARE(m_fixture->folder.count(table), 1);
        QVERIFY(m_fixture->folder.errorLog().contains(logLabel));
    }

    // A store over a folder with no database file. Creating it shows nothing, and the readers fail
    // silently with no log. The key query shows a box but logs nothing. The writer shows its box,
    // writes one log block, and does not create the file.
    void aMissingDatabaseFailsEachKindItsOwnWay() {
        ProgramFolder folder(ProgramFolder::Database::Missing);
        QVERIFY(folder.isValid());
        m_fixture->messages.clear();
        const auto store = folder.createStore();
        QVERIFY(m_fixture->messages.shown().isEmpty());  // creation opens nothing

        QVERIFY(!store->LoadSuppliers().ran());
        QVERIFY(!store->RefreshFarmProfile().ran());
        QVERIFY(m_fixture->messages.shown().isEmpty());
        QVERIFY(folder.errorLog().isEmpty());

        QVERIFY(!store->GetNewSeedID().ran());
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        QCOMPARE(errorBoxLines(m_fixture->messages.shown().first()).last(),
                 QStringLiteral("Function: GetNewSeedID"));
        QVERIFY(folder.errorLog().isEmpty());  // key queries log nothing

        QStringList supplier = supplierArray(QStringLiteral("S-1"));
        QVERIFY(!store->AddSupplier(supplier));
        // The writer fails before touching the array, so the quote in the supplier element is not
        // doubled.
        QCOMPARE(supplier[1], QStringLiteral("O'Neil Seeds"));  // never reached the statement
        QCOMPARE(m_fixture->messages.shown().size(), 2);
        const QStringList box = errorBoxLines(m_fixture->messages.shown().last());
        QCOMPARE(box.at(0), QStringLiteral("ERROR # -14"));
        QCOMPARE(box.at(2),
                 QStringLiteral("unable to open database file (No such file or directory)"));
        QCOMPARE(box.last(), QStringLiteral("Function: AddSupplier"));
        QCOMPARE(folder.errorLog().count(QStringLiteral("AddSupplier - DLL Function")), 1);
        QVERIFY(!QFile::exists(folder.databasePath()));
        expectNothingOpen(*store, folder);
    }

    void aFolderThatCantBeWrittenIsToldAsItself_data() {
        QTest::addColumn<QString>("member");
        QTest::newRow("add") << QStringLiteral("AddSupplier");
        QTest::newRow("update") << QStringLiteral("UpdateSupplier");
        QTest::newRow("delete") << QStringLiteral("DeleteSupplier");
    }

    // A silo folder made read-only lets the records be read but no change be written, and
    // the change's box and log say that the folder can't be written, not that the file is
    // gone: the system's answer of a moment later is another call's. Root meets the folder's
    // mode as the farmer does.
    void aFolderThatCantBeWrittenIsToldAsItself() {
        // One data row for each of add, update and delete on a supplier. Only the folder's mode
        // stops the write.
        QFETCH(QString, member);
        QStringList stored = supplierArray(QStringLiteral("S-1"));
        QVERIFY(m_fixture->store->AddSupplier(stored));
        const QString silo = installation::databaseFolder(m_fixture->folder.path());
        const QFileDevice::Permissions writable = QFile::permissions(silo);
        // Leaves the owner only read and execute on the database folder: existing files can be
        // reached and read, but no entry in the folder can be created or changed.
        QVERIFY(QFile::setPermissions(silo, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        m_fixture->messages.clear();
        bool changed = true;
        bool read = false;
        {
            // Lives only for the block, so permissions are enforced on the calls inside it, and
            // only there.
            const testsupport::FileModesObeyed asTheFarmerWould;
            QVERIFY(asTheFarmerWould.obeyed());
            read = m_fixture->store->LoadSuppliers().ran();
            QStringList supplier = supplierArray(QStringLiteral("S-2"));
            supplier[1] = QStringLiteral("Another Seed House");
            QString key = QStringLiteral("S-1");
            if (member == QLatin1String("AddSupplier")) {
                changed = m_fixture->store->AddSupplier(supplier);
            } else if (member == QLatin1String("UpdateSupplier")) {
                // The update names the stored key and its current row number, so only the folder's
                // mode can make it fail.
                supplier[0] = key;
                changed = m_fixture->store->UpdateSupplier(
                    supplier, m_fixture->folder.storedRow("tblSupplier", "SupplierID", key));
            } else {
                changed = m_fixture->store->DeleteSupplier(
                    key, m_fixture->folder.storedRow("tblSupplier", "SupplierID", key));
            }
        }
        QVERIFY(QFile::setPermissions(silo, writable));

        QVERIFY(read);
        QVERIFY(!changed);
        const QString why = QStringLiteral(
            "unable to open database file (the folder silo can't be written: Permission "
            "denied)");
        // A single box: the delete fails before it would ask, so no question comes first. The box
        // and the log name the unwritable folder, and the log holds that line once.
        QCOMPARE(m_fixture->messages.shown().size(), 1);  // no question before it
        const QStringList box = errorBoxLines(m_fixture->messages.shown().first());
        QCOMPARE(box.at(0), QStringLiteral("ERROR # -14"));
        QCOMPARE(box.at(2), why);
        const QStringList log = m_fixture->folder.errorLog().split(QStringLiteral("\r\n"));
        QCOMPARE(log.count(why), 1);
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 1);
        QCOMPARE(fieldOf(m_fixture->store->LoadSuppliers(), "Supplier").toString(),
                 QStringLiteral("O'Neil Seeds"));
    }

    // A second add with a key already stored is refused by the database. The original row stays as
    // it was, nothing is left open, and one log block is written without the database password in
    // it.
    void aRefusedStatementChangesNothing() {
        QStringList supplier = supplierArray(QStringLiteral("S-1"));
        QVERIFY(m_fixture->store->AddSupplier(supplier));
        QStringList duplicate = supplierArray(QStringLiteral("S-1"));
        duplicate[1] = QStringLiteral("Second");
        QVERIFY(!m_fixture->store->AddSupplier(duplicate));
        expectNothingOpen(*m_fixture->store, m_fixture->folder);
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 1);
        QCOMPARE(fieldOf(m_fixture->store->LoadSuppliers(), "Supplier").toString(),
                 QStringLiteral("O'Neil Seeds"));
        QCOMPARE(m_fixture->folder.errorLog().count(QStringLiteral("AddSupplier - DLL Function")),
                 1);
        QVERIFY(!m_fixture->folder.errorLog().contains(
            QString::fromUtf8(m_fixture->folder.password())));

        // A key query refused by the database: its box, no log, no result, and the next
        // call opens the connection again.
        m_fixture->folder.query(QStringLiteral("DROP TABLE tblExpense;"));
        m_fixture->messages.clear();
        const QString logBefore = m_fixture->folder.errorLog();
        QVERIFY(!m_fixture->store->GetNewExpID().ran());
        expectNothingOpen(*m_fixture->store, m_fixture->folder);
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        QCOMPARE(errorBoxLines(m_fixture->messages.shown().first()).last(),
                 QStringLiteral("Function: GetNewExpID"));
        QCOMPARE(m_fixture->store->strFunction(), QStringLiteral("GetNewExpID"));
        QCOMPARE(m_fixture->folder.errorLog(), logBefore);
        // The reader on the dropped table fails without a box of its own, so the count stays at
        // one.
        QVERIFY(!m_fixture->store->LoadExpenses().ran());  // readers stay silent
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        // The next key query on another table succeeds and returns 1, the row number of "S-1", so
        // the failed call left the instance able to open its connection again.
        QCOMPARE(fieldOf(m_fixture->store->GetNewSupplierID(), "NewSupplierID").toInt(), 1);
    }

    // A supplier array of two elements is refused with error number 9 before anything is stored.
    // An expense with four texts and three amounts is also refused.
    void shortArraysAreRefused() {
        QStringList tooShort{"S-1", "only two"};
        QVERIFY(!m_fixture->store->AddSupplier(tooShort));
        QCOMPARE(m_fixture->folder.count("tblSupplier"), 0);
        QCOMPARE(errorBoxLines(m_fixture->messages.shown().first()).at(0),
                 QStringLiteral("ERROR # 9"));
        QStringList expense{"EID-1", "Corn", "Field", "Note"};
        QVERIFY(!m_fixture->store->AddExpenses(expense, {1, 2, 3}, kPickerDate));
        QCOMPARE(m_fixture->folder.count("tblExpense"), 0);
    }

    // Rows already read stay readable after the store that produced them is destroyed: assigning a
    // new store releases the old instance.
    void resultSetsOutliveTheirStore() {
        QStringList supplier = supplierArray(QStringLiteral("S-1"));
        QVERIFY(m_fixture->store->AddSupplier(supplier));
        RecordSet rows = m_fixture->store->LoadSuppliers();
        m_fixture->store =
            m_fixture->folder.createStore();  // the instance that made it is released
        QCOMPARE(fieldOf(rows, "SupplierID").toString(), QStringLiteral("S-1"));
    }

    // The answers' layout crosses the library's boundary: a caller built against another
    // version of the interface gets no instance, never one that reads its answers wrong.
    void theFactoryRefusesAnotherInterfaceVersion() {
        // The factory is looked up by its exported symbol in the library's file. error explains a
        // failed lookup in the QVERIFY2 message.
        platform::Error error;
        const auto factory = reinterpret_cast<crop::CreateFurrowmarkFunction>(com::resolveFactory(
            crop::cropLibraryPath(m_fixture->folder.path()), crop::kCreateFurrowmarkSymbol, error));
        QVERIFY2(factory, qPrintable(error.description));
        // Interface versions one below and one above the current one both yield a null instance.
        // The current version yields an instance whose LoadCrop runs.
        for (const int other : {crop::kInterfaceVersion - 1, crop::kInterfaceVersion + 1})
            QVERIFY(!std::unique_ptr<IFurrowmark>(factory(other, {})));
        const std::unique_ptr<IFurrowmark> same(factory(crop::kInterfaceVersion, {}));
        QVERIFY(same);
        QVERIFY(same->LoadCrop().ran());
    }

    // A list that can't be read on damage is no empty list: the first such read of a
    // session shows the damaged-database box and every one writes its block, whichever
    // of the session's instances ran it. Without a session a reader stays silent, and a
    // writer's failure keeps its own box.
    void aReadFailingOnDamageTellsItsSessionOnce() {
        // Two hundred suppliers with long notes give the table pages of its own, and one byte of
        // its root page is changed. Two stores share one session, so the damage box appears once
        // for both, while each failed read writes its own log block.
        ProgramFolder& folder = m_fixture->folder;
        testsupport::storeSuppliersWithLongNotes(folder, 200);
        QVERIFY(testsupport::flipByteInRootPage(folder, QStringLiteral("tblSupplier")));
        testsupport::ScriptedMessages& messages = m_fixture->messages;
        const auto session = std::make_shared<crop::StoreSession>();
        const auto first = folder.createStore(session);
        const auto second = folder.createStore(session);

        QVERIFY(!first->LoadSuppliers().ran());
        QVERIFY(!second->LoadSuppliers().ran());
        QVERIFY(!first->LoadSuppliers().ran());
        // Only the damaged table fails. The crop list, in another part of the file, still reads.
        QVERIFY(second->LoadCrop().ran());  // the other tables still read
        QCOMPARE(messages.shown().size(), 1);
        const ui::Message box = messages.shown().first();
        QCOMPARE(box.text, QStringLiteral(
                               "The record database is damaged. Some records can't be read.\r\n\r\n"
                               "Close Furrowmark and restore silo/yield.mgr and furrowmark.ini "
                               "together from your backup.\r\n\r\n"
                               "Until then Furrowmark will go on showing what it can read."));
        QCOMPARE(box.icon, ui::Icon::Exclamation);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        QCOMPARE(box.title, QCoreApplication::applicationName());
        QString log = folder.errorLog();
        // Three failed reads, from either instance, give three log blocks but only the one box.
        QCOMPARE(log.count(QStringLiteral("LoadSuppliers - DLL Function")), 3);
        QStringList lines = log.split(QStringLiteral("\r\n"));
        // The log ends with CR LF, so the split's last element is empty and is dropped before the
        // last block's six lines are taken.
        lines.removeLast();
        const QStringList block = lines.mid(lines.size() - 6);
        // The second line of the block ends with the engine's error number, which must be one of
        // the damage codes the support helper accepts.
        QVERIFY2(testsupport::isDamageNumber(block.at(1).section(QLatin1Char(' '), -1).toInt()),
                 qPrintable(block.at(1)));
        QCOMPARE(block.at(2), QStringLiteral("LoadSuppliers - DLL Function"));
        QVERIFY(!block.at(4).isEmpty());
        expectNothingOpen(*first, folder);

        // Outside a session, as the readers' own rule has it: only the answer says why.
        const crop::RecordSet outside = m_fixture->store->LoadSuppliers();
        QVERIFY(!outside.ran());
        QCOMPARE(outside.failure().fault, db::FileFault::Damaged);
        QVERIFY(outside.failure().error.isSet());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(folder.errorLog(), log);

        QStringList supplier = supplierArray(QStringLiteral("S-201"));
        // A writer failing on the damaged file shows its own "Crop" error box, whether or not the
        // session was told.
        QVERIFY(!second->AddSupplier(supplier));
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().title, QStringLiteral("Crop"));
        QCOMPARE(errorBoxLines(messages.shown().last()).last(),
                 QStringLiteral("Function: AddSupplier"));

        // A new session is told again; a missing file is no damage, but told as itself.
        QVERIFY(!folder.createStore(std::make_shared<crop::StoreSession>())->LoadSuppliers().ran());
        // A new session shows the same damage box again.
        QCOMPARE(messages.shown().size(), 3);
        QCOMPARE(messages.shown().last().text, box.text);
        // Each box is one user action's: the next action begins once its events are done.
        QCoreApplication::processEvents();
        // A missing database met through the same session is reported as missing, with its own
        // text and its own log block in that folder, not as damage.
        ProgramFolder missing(ProgramFolder::Database::Missing);
        const crop::RecordSet none = missing.createStore(session)->LoadSuppliers();
        QVERIFY(!none.ran());
        QCOMPARE(none.failure().fault, db::FileFault::Missing);
        QCOMPARE(messages.shown().size(), 4);
        QVERIFY2(messages.shown().last().text.startsWith(
                     QStringLiteral("The record database is no longer at silo/yield.mgr")),
                 qPrintable(messages.shown().last().text));
        QCOMPARE(missing.errorLog().count(QStringLiteral("LoadSuppliers - DLL Function")), 1);

        // A later action that meets the damage again says so in a line of its own.
        QCoreApplication::processEvents();
        // After the events are processed, the same session meets the damage again. It gets one
        // short line pointing back to the earlier box instead of the full text.
        QVERIFY(!second->LoadSuppliers().ran());
        QCOMPARE(messages.shown().size(), 5);
        QCOMPARE(messages.shown().last().text,
                 QStringLiteral("The supplier records can't be read: the record database is "
                                "damaged. See the message shown before."));
    }

  private:
    // Optional so that init can build a new fixture for each case and cleanup can destroy it
    // before the next one.
    std::optional<testsupport::StoreFixture> m_fixture;
};

// Runs the tests under a QCoreApplication with no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecordStore)
#include "test_record_store.moc"
