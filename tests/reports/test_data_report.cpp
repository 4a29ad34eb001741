/*
 * Tests the report data environment that dataReport() hands out: it is made on first use and kept
 * in modGlobal::dataReport, runs each Command against the program folder's database, and keeps one
 * result per command until it is closed or replaced by the next run. Each test gets a fresh
 * ReportFolder from init. cleanup clears any lock-wait hooks, restores the current folder and
 * drops the folder. Expected rows are compared through column and groups, which read a result's
 * data by field name.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/Installation.h"
#include "platform/db/LockWait.h"
#include "reports/DataEnvironment.h"
#include "tests/support/ReportFixture.h"
#include "windowkit/modGlobal.h"

using namespace reports;
using testsupport::ProgramFolder;

namespace {

// A field of every row of a result, in order.
QStringList column(const report::Data& data, const QString& field) {
    QStringList values;
    // The column index is looked up once by name, then rows 0 up to rowCount are read in turn, so
    // the list keeps the result's own row order; a result without rows gives an empty list.
    const int index = data.rows().columnIndex(field);
    for (std::size_t row = 0; row < data.rows().rowCount(); ++row)
        values << data.rows().cell(row, index).toString();
    return values;
}

// The groups of a grouped result as "value: key, key".
QStringList groups(const report::Data& data, const QString& key) {
    QStringList described;
    // Each group's rows are row indices into data.rows(), so the keys come from the ungrouped
    // table in the order the group lists them.
    const int index = data.rows().columnIndex(key);
    for (const report::Group& group : data.groups()) {
        QStringList keys;
        for (std::size_t row : group.rows) keys << data.rows().cell(row, index).toString();
        // A group whose value reads as empty text comes out as ": SID-4", which is how the tests
        // write the group without a crop.
        described << group.value.toString() + QStringLiteral(": ") +
                         keys.join(QStringLiteral(", "));
    }
    return described;
}

}  // namespace

class TestDataReport : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new folder for every test, so a run, a damaged setting or a dropped table in one test
        // does not reach the next.
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        // Remembered because some tests move the current folder, and cleanup moves it back.
        m_startFolder = QDir::currentPath();
    }
    void cleanup() {
        // Hooks are cleared first: a failing QVERIFY returns before a test clears its own hooks,
        // and a hook left set would fire during later tests.
        db::setLockWaitHooks({});
        QDir::setCurrent(m_startFolder);
        m_folder.reset();
    }

    void madeOnFirstUseAndReleasedAtShutDown() {
        // No environment exists before the first call, and later calls return the same object that
        // the global holds.
        QVERIFY(!modGlobal::dataReport);
        DataEnvironment& first = dataReport();
        QCOMPARE(&dataReport(), &first);
        QCOMPARE(modGlobal::dataReport.get(), &first);
        QVERIFY(first.run(Command::cmdSeed).rows);
        // A report connection is also set, so the shutdown must release both globals.
        modGlobal::cnReport = std::make_unique<db::Connection>(m_folder->databasePath(), "");

        bool ended = false;
        // The program end is replaced by a flag, so CloseAllAndEnd can be checked without ending
        // the test process.
        modGlobal::setProgramEnd([&] { ended = true; });
        modGlobal::CloseAllAndEnd();
        QVERIFY(ended);
        QVERIFY(!modGlobal::dataReport);
        QVERIFY(!modGlobal::cnReport);
    }

    // The connection names the program folder's database by its absolute path, fixed when
    // the environment is made, whatever the current folder is afterwards; it is open only
    // while a command reads.
    void readsTheProgramFoldersDatabaseWhereverTheCurrentFolderIs() {
        DataEnvironment& environment = dataReport();
        QVERIFY(environment.conReport());
        QCOMPARE(environment.conReport()->path(),
                 QFileInfo(m_folder->databasePath()).absoluteFilePath());
        QVERIFY(QFileInfo(environment.conReport()->path()).isAbsolute());

        // The current folder moves to a temporary one that has a silo subfolder, so a relative
        // database path would resolve there instead of in the program folder.
        QTemporaryDir elsewhere;
        QVERIFY(QDir(elsewhere.path()).mkpath(QStringLiteral("silo")));
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const DataEnvironment::Run run = environment.run(Command::cmdSupply);
        QVERIFY2(run.rows, qPrintable(run.failure.error.description));
        QCOMPARE(environment.result(Command::cmdSupply).data().rows().rowCount(), std::size_t(3));
        // The connection is closed again once the run has read its rows.
        QVERIFY(!environment.conReport()->isOpen());
        // No database file may appear under the new current folder.
        QVERIFY(!QFile::exists(QDir(elsewhere.path()).filePath(QStringLiteral("silo/yield.mgr"))));
    }

    // A folder without its database: the command fails, its result stays closed, and no
    // file is made.
    void aMissingDatabaseFailsAndIsNotMade() {
        // The folder has settings and a silo subfolder but no database, so the database is the
        // only thing missing.
        ProgramFolder empty(ProgramFolder::Database::Missing);
        QVERIFY(empty.isValid());
        QVERIFY(installation::writeSettings(empty.path(), QStringLiteral("pw"), {}));
        QVERIFY(QDir(empty.path()).mkpath(QStringLiteral("silo")));
        // The program folder is pointed at the empty folder, so the run below reads this folder.
        modGlobal::programFolder() = empty.path();
        const DataEnvironment::Run run = dataReport().run(Command::cmdWeather);
        QVERIFY(!run.rows);
        QVERIFY(run.failure.error.isSet());
        QVERIFY(!dataReport().result(Command::cmdWeather).isOpen());
        // The failing run must not create the database file.
        QVERIFY(!QFile::exists(empty.databasePath()));
    }

    // A wrong password, no password setting, a missing table: each fails the command,
    // closes its result and names no password in what it reports.
    void failuresCloseTheResultAndNameNoPassword_data() {
        // Each row names one kind of damage that the test below applies before the run.
        QTest::addColumn<QString>("damage");
        QTest::newRow("wrong password") << "password";
        QTest::newRow("no password setting") << "settings";
        QTest::newRow("missing table") << "table";
    }
    void failuresCloseTheResultAndNameNoPassword() {
        QFETCH(QString, damage);
        // A first run proves the folder works. The environment is then dropped, so the next
        // dataReport() makes a new one that reads the damaged folder.
        QVERIFY(dataReport().run(Command::cmdWeather).rows);
        QVERIFY(dataReport().result(Command::cmdWeather).isOpen());
        modGlobal::dataReport.reset();

        // The real password is read before the damage so it can be searched for afterwards.
        const QByteArray password = m_folder->password();
        const QString wrong = QStringLiteral("not-the-password");
        if (damage == QLatin1String("password"))
            QVERIFY(installation::writeSettings(m_folder->path(), wrong, {}));
        else if (damage == QLatin1String("settings"))
            QVERIFY(QFile::remove(m_folder->settingsPath()));
        else
            m_folder->query(QStringLiteral("DROP TABLE tblWeather;"));

        DataEnvironment& environment = dataReport();
        const DataEnvironment::Run run = environment.run(Command::cmdWeather);
        QVERIFY(!run.rows);
        const platform::Error error = run.failure.error;
        QVERIFY(error.isSet());
        QVERIFY(!error.description.isEmpty());
        QVERIFY(!environment.result(Command::cmdWeather).isOpen());
        // Without the password setting there is no connection to open.
        if (const db::Connection* connection = environment.conReport()) {
            QVERIFY(!connection->isOpen());
            // Neither the connection's path nor the error description may hold the real password,
            // and the description may not hold the wrong one either.
            QVERIFY(!connection->path().contains(QString::fromUtf8(password)));
        }
        QVERIFY(!error.description.contains(QString::fromUtf8(password)));
        QVERIFY(!error.description.contains(wrong));
    }

    // The report reads every row and keeps nothing open: the record store writes and
    // deletes as usual while a result is held.
    void aSaveIsNeverRefusedWhileAResultIsHeld() {
        // Two results, one of them grouped, are held while the store writes.
        QVERIFY(dataReport().run(Command::cmdSupply).rows);
        QVERIFY(dataReport().run(Command::cmdCropSeed_Grouping).rows);
        const auto store = m_folder->createStore();
        // The supplier list and the update below both have thirteen fields in the same order.
        QStringList supplier{"S-4", "Grain Co", "1 Main", "Minot", "ND", "58701", "701",
                             "",    "",         "",       "",      "",   ""};
        QVERIFY(store->AddSupplier(supplier));
        QStringList update{"S-1",
                           "Prairie Seeds Ltd",
                           "12 Elevator Rd",
                           "Minot",
                           "ND",
                           "58701",
                           "701-555-0100",
                           "",
                           "",
                           "",
                           "",
                           "",
                           ""};
        QVERIFY(
            store->UpdateSupplier(update, m_folder->storedRow("tblSupplier", "SupplierID", "S-1")));
        // There are four rows: the three that were read plus S-4.
        QCOMPARE(m_folder->count(QStringLiteral("tblSupplier")), 4);
        // The result is the snapshot of its run.
        QCOMPARE(column(dataReport().result(Command::cmdSupply).data(), "Supplier"),
                 (QStringList{"Prairie Seeds", "AgriChem Supply", "Dakota Fuel & Fert"}));
    }

    void commandsReadEveryRowInTheirOrder_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        // Each row gives the command as an int, the field to read and the values expected in
        // result order.
        QTest::newRow("cmdSeed") << int(Command::cmdSeed) << "SeedID"
                                 << QStringList{"SID-1", "SID-2", "SID-3", "SID-4"};
        QTest::newRow("cmdChem") << int(Command::cmdChem) << "ChemType"
                                 << QStringList{"Glyphosate", "Atrazine"};
        QTest::newRow("cmdFert") << int(Command::cmdFert) << "FertID"
                                 << QStringList{"FID-1", "FID-2"};
        // Latest first, so the order is not the ID order.
        QTest::newRow("cmdExpenses, latest first")
            << int(Command::cmdExpenses) << "ExpID"
            << QStringList{"EID-2", "EID-3", "EID-1", "EID-4"};
        QTest::newRow("cmdSupply")
            << int(Command::cmdSupply) << "SupplierID" << QStringList{"S-1", "S-2", "S-3"};
        QTest::newRow("cmdAddressBook, by name")
            << int(Command::cmdAddressBook) << "Supplier"
            << QStringList{"AgriChem Supply", "Dakota Fuel & Fert", "Prairie Seeds"};
        // W-10 follows W-2 because the order uses the number in the ID; as text, "W-10" would sort
        // before "W-2".
        QTest::newRow("cmdWeather, by the record number's number")
            << int(Command::cmdWeather) << "WeatherID" << QStringList{"W-1", "W-2", "W-10"};
    }
    void commandsReadEveryRowInTheirOrder() {
        QFETCH(int, command);
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        // The int from the data row is cast back to Command.
        QVERIFY(dataReport().run(Command(command)).rows);
        const CommandResult& result = dataReport().result(Command(command));
        QVERIFY(result.isOpen());
        QVERIFY(!result.data().isGrouped());
        QCOMPARE(column(result.data(), field), values);
    }

    void addressBookYieldsItsFiveColumns() {
        QVERIFY(dataReport().run(Command::cmdAddressBook).rows);
        // The columns must also come in this order.
        QCOMPARE(dataReport().result(Command::cmdAddressBook).data().rows().columns(),
                 (QStringList{"Supplier", "Phone", "FAX", "Contact", "City"}));
    }

    // One group per crop; records without a crop form a group of their own, so the
    // groups hold every row.
    void groupedCommandsGroupByCrop_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("groups");
        // The group without a crop is listed last, after the named crops.
        QTest::newRow("cmdCropSeed_Grouping")
            << int(Command::cmdCropSeed_Grouping) << "SeedID"
            << QStringList{"Corn: SID-1, SID-3", "Soybeans: SID-2", ": SID-4"};
        QTest::newRow("cdmCropFert_Grouping") << int(Command::cdmCropFert_Grouping) << "FertID"
                                              << QStringList{"Corn: FID-1", "Wheat: FID-2"};
        QTest::newRow("cmdCropChem_Grouping") << int(Command::cmdCropChem_Grouping) << "ChemID"
                                              << QStringList{"Corn: CID-1", "Soybeans: CID-2"};
        QTest::newRow("cmdExpCrop_Grouping")
            << int(Command::cmdExpCrop_Grouping) << "ExpID"
            << QStringList{"Corn: EID-1, EID-2", "Wheat: EID-3", ": EID-4"};
    }
    void groupedCommandsGroupByCrop() {
        QFETCH(int, command);
        QFETCH(QString, key);
        QFETCH(QStringList, groups);
        QVERIFY(dataReport().run(Command(command)).rows);
        const report::Data& data = dataReport().result(Command(command)).data();
        QVERIFY(data.isGrouped());
        QCOMPARE(::groups(data, key), groups);
    }

    // Crops that differ only in letter case are one crop; no crop at all and an empty
    // one are the one group without a crop. A crop name is data, never part of a query.
    void cropsAreComparedAsTheFarmerMeansThem() {
        // Lowercase "corn" must join Corn's group. The quoted name must come back as a group of
        // its own, exactly as it was stored.
        testsupport::storeSeedRecords(*m_folder, 1, QStringLiteral("corn"));
        testsupport::storeSeedRecords(*m_folder, 1, QStringLiteral("x' OR '1'='1"), 200);
        // SID-2's crop becomes NULL through a bound parameter, so it must join SID-4 in the group
        // without a crop.
        m_folder->query(QStringLiteral("UPDATE tblSeed SET FieldCrop = NULL WHERE SeedID = ?;"),
                        {QStringLiteral("SID-2")});
        QVERIFY(dataReport().run(Command::cmdCropSeed_Grouping).rows);
        QCOMPARE(groups(dataReport().result(Command::cmdCropSeed_Grouping).data(), "SeedID"),
                 (QStringList{"Corn: SID-1, SID-3, SID-100", "x' OR '1'='1: SID-200",
                              ": SID-2, SID-4"}));
    }

    // Each run reads the records as they are then.
    void aSecondRunReadsTheRecordsAddedSince() {
        QVERIFY(dataReport().run(Command::cmdWeather).rows);
        // A record is added straight to the table after the first run.
        m_folder->query(
            QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate) VALUES ('W-3', "
                           "'2004-05-03');"));
        // The held result is unchanged until the command runs again.
        QCOMPARE(column(dataReport().result(Command::cmdWeather).data(), "WeatherID"),
                 (QStringList{"W-1", "W-2", "W-10"}));
        QVERIFY(dataReport().run(Command::cmdWeather).rows);
        // W-3 falls between W-2 and W-10 by its number.
        QCOMPARE(column(dataReport().result(Command::cmdWeather).data(), "WeatherID"),
                 (QStringList{"W-1", "W-2", "W-3", "W-10"}));
    }

    void theResultsAreIndependent() {
        QVERIFY(dataReport().run(Command::cmdExpenses).rows);
        QVERIFY(dataReport().run(Command::cmdExpCrop_Grouping).rows);
        // Closing one result leaves the other open. cmdSeed was never run, so its result is
        // closed.
        dataReport().result(Command::cmdExpenses).close();
        QVERIFY(!dataReport().result(Command::cmdExpenses).isOpen());
        QVERIFY(dataReport().result(Command::cmdExpCrop_Grouping).isOpen());
        QVERIFY(!dataReport().result(Command::cmdSeed).isOpen());
        // The example shows the result set name as "rs" followed by the command's name as it
        // stands.
        QCOMPARE(DataEnvironment::resultSetName(Command::cdmCropFert_Grouping),
                 QStringLiteral("rscdmCropFert_Grouping"));
    }

    // A command that runs while another waits for a lock (a timer's, or a menu item's
    // reached meanwhile) reads over a connection of its own, and closes none of the other's:
    // both read all their rows once the lock is gone.
    void aRunDuringAnothersWaitReadsOnItsOwn() {
        // The holder takes an exclusive lock, so the outer run has to wait and calls the first
        // lock-wait hook.
        std::unique_ptr<db::Connection> holder = m_folder->connection();
        QVERIFY(holder->open());
        QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
        std::optional<DataEnvironment::Run> inner;
        bool inInner = false;
        // On the first call, the hook runs cmdWeather as the inner run. That run also waits and
        // calls the hook again with inInner set, which destroys holder so that both runs can go
        // on. Calls made after inner is set return at once.
        db::setLockWaitHooks({[&] {
                                  if (inInner) {
                                      holder.reset();
                                      return;
                                  }
                                  if (inner) return;
                                  inInner = true;
                                  inner = dataReport().run(Command::cmdWeather);
                                  inInner = false;
                              },
                              {}});
        const DataEnvironment::Run outer = dataReport().run(Command::cmdSupply);
        // The hooks are cleared as soon as the outer run returns, so nothing else calls this
        // lambda, which captures locals of this test.
        db::setLockWaitHooks({});

        QVERIFY(inner && inner->rows);
        QVERIFY(outer.rows);
        QCOMPARE(column(*outer.rows, "Supplier"),
                 (QStringList{"Prairie Seeds", "AgriChem Supply", "Dakota Fuel & Fert"}));
        QCOMPARE(column(*inner->rows, "WeatherID"), (QStringList{"W-1", "W-2", "W-10"}));
        // After both runs, the environment's own connection is closed.
        QVERIFY(!dataReport().conReport()->isOpen());
    }

  private:
    // This is made in init and released in cleanup.
    std::unique_ptr<testsupport::ReportFolder> m_folder;
    // This is the current folder at the start of each test, restored in cleanup.
    QString m_startFolder;
};

// QTEST_MAIN supplies main, which runs every private slot in turn; the moc include supplies the
// code generated for Q_OBJECT.
QTEST_MAIN(TestDataReport)
#include "test_data_report.moc"
