// The record store across processes: a process killed in the middle of its saves, and
// processes that write while others write or read. The test program starts copies of
// itself as those processes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <map>
#include <optional>

#include "platform/InstallationDatabase.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "store/CropClient.h"
#include "tests/support/ProgramFolder.h"

using crop::IFurrowmark;
using testsupport::ProgramFolder;

namespace {

const char kSaveUntilKilled[] = "--save-until-killed";
const char kSaveMany[] = "--save-many";

// --- What a saving process writes, and how a row is known to be whole ----------------
//
// Every stored row is made from its key and a version number alone, so a row read back
// can be checked field by field: a half-written row can't pass for a whole one.

// Some notes run over many pages, so that a commit writes for a while.
QString notesFor(const QString& key, int version) {
    const int length = version % 3 == 0 ? 60000 + (version * 7919) % 90000 : version % 300;
    const QString unit = QStringLiteral("%1/%2;").arg(key).arg(version);
    return unit.repeated(length / unit.size() + 1).left(length);
}

QStringList supplierArray(const QString& key, int version) {
    return {key,
            QStringLiteral("Supplier %1").arg(version),
            QStringLiteral("%1 Elevator Road").arg(version),
            QStringLiteral("Minot"),
            QStringLiteral("ND"),
            QString::number(58000 + version % 1000),
            QStringLiteral("701-555-%1").arg(version % 10000, 4, 10, QLatin1Char('0')),
            QString(),
            QStringLiteral("Contact %1").arg(version),
            QString(),
            QString(),
            notesFor(key, version),
            QString()};
}

QStringList seedArray(const QString& key, int version) {
    return {key,
            QStringLiteral("Field %1").arg(version),
            QStringLiteral("Hybrid"),
            QStringLiteral("H-%1").arg(version),
            QStringLiteral("Maker %1").arg(version),
            QStringLiteral("Supplier %1").arg(version),
            QStringLiteral("Pounds"),
            QStringLiteral("Corn"),
            QStringLiteral("Planter"),
            notesFor(key, version),
            QStringLiteral("Lbs")};
}
std::vector<int> seedNumbers(int version) { return {version % 30000, version % 640}; }
double seedCost(int version) { return version / 100.0; }
double seedRate(int version) { return (version % 97) / 4.0; }
QDateTime seedDate(int version) {
    return QDateTime(QDate(2000, 1, 1).addDays(version % 9000), QTime(0, 0));
}

// The version a stored row was made from, or none when any field is not what that
// version makes.
std::optional<int> wholeSupplier(const db::ResultSet& row) {
    const QString key = row.value(QStringLiteral("SupplierID")).toString();
    bool ok = false;
    const int version =
        row.value(QStringLiteral("Supplier")).toString().section(QLatin1Char(' '), 1).toInt(&ok);
    if (!ok) return std::nullopt;
    const QStringList expected = supplierArray(key, version);
    const char* const columns[] = {"SupplierID", "Supplier", "Address", "City",  "State", "Zip",
                                   "Phone",      "FAX",      "Contact", "Email", "URL",   "Notes"};
    for (int i = 0; i < 12; ++i)
        if (row.value(QString::fromLatin1(columns[i])).toString() != expected[i])
            return std::nullopt;
    return version;
}

std::optional<int> wholeSeed(const db::ResultSet& row) {
    const QString key = row.value(QStringLiteral("SeedID")).toString();
    bool ok = false;
    const int version =
        row.value(QStringLiteral("SeedNumber")).toString().mid(2).toInt(&ok);  // "H-<version>"
    if (!ok) return std::nullopt;
    const QStringList text = seedArray(key, version);
    const std::vector<int> numbers = seedNumbers(version);
    const bool whole = row.value(QStringLiteral("FieldName")).toString() == text[1] &&
                       row.value(QStringLiteral("SeedType")).toString() == text[2] &&
                       row.value(QStringLiteral("Manufacturer")).toString() == text[4] &&
                       row.value(QStringLiteral("Supplier")).toString() == text[5] &&
                       row.value(QStringLiteral("SeedAmountType")).toString() == text[6] &&
                       row.value(QStringLiteral("FieldCrop")).toString() == text[7] &&
                       row.value(QStringLiteral("Applicator")).toString() == text[8] &&
                       row.value(QStringLiteral("Notes")).toString() == text[9] &&
                       row.value(QStringLiteral("RatePerAcreQty")).toString() == text[10] &&
                       row.value(QStringLiteral("SeedAmount")).toInt() == numbers[0] &&
                       row.value(QStringLiteral("AcresCovered")).toInt() == numbers[1] &&
                       row.value(QStringLiteral("SeedCost")).toDouble() == seedCost(version) &&
                       row.value(QStringLiteral("RatePerAcre")).toDouble() == seedRate(version) &&
                       row.value(QStringLiteral("AppDate")).toString() ==
                           seedDate(version).date().toString(Qt::ISODate);
    return whole ? std::optional<int>(version) : std::nullopt;
}

// The stored records: table and key to version.
using Records = std::map<std::pair<QString, QString>, int>;

struct Operation {
    QString kind;  // "add", "update" or "delete"
    QString table;
    QString key;
    int version = 0;
};

Records applied(Records records, const Operation& op) {
    if (op.kind == QLatin1String("delete"))
        records.erase({op.table, op.key});
    else
        records[{op.table, op.key}] = op.version;
    return records;
}

// --- The saving processes ------------------------------------------------------------

// Store boxes in a process without a user: deletions are confirmed, every other box is
// a failure and is told on the error output.
int& boxesShown() {
    static int count = 0;
    return count;
}
void answerBoxes() {
    ui::setResponder([](const ui::Message& message) {
        if (message.buttons == ui::Buttons::YesNo) return ui::Answer::Yes;
        ++boxesShown();
        std::fprintf(stderr, "box: %s\n", qPrintable(message.text));
        return ui::Answer::Ok;
    });
}

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The `ID` of the row of `table` that bears `key`, as a window's list gives it to an update
// or a delete; 0 when none does.
qint64 storedRow(const QString& folder, const QString& table, const QString& key) {
    const auto connection = installation::databaseConnection(folder, db::OpenMode::ReadWrite);
    if (!connection || !connection->open()) return 0;
    const QString keyColumn = table == QLatin1String("tblSupplier") ? QStringLiteral("SupplierID")
                                                                    : QStringLiteral("SeedID");
    const auto rows = connection->execute(
        QStringLiteral("SELECT ID FROM %1 WHERE %2=?;").arg(table, keyColumn), {key});
    return rows && !rows->eof() ? rows->value(QStringLiteral("ID")).toLongLong() : 0;
}

bool perform(IFurrowmark& store, const QString& folder, const Operation& op) {
    const int v = op.version;
    QString key = op.key;
    const auto row = [&] { return storedRow(folder, op.table, op.key); };
    if (op.table == QLatin1String("tblSupplier")) {
        QStringList record = supplierArray(op.key, v);
        if (op.kind == QLatin1String("add")) return store.AddSupplier(record);
        if (op.kind == QLatin1String("update")) return store.UpdateSupplier(record, row());
        return store.DeleteSupplier(key, row());
    }
    QStringList record = seedArray(op.key, v);
    if (op.kind == QLatin1String("add"))
        return store.AddSeed(record, seedNumbers(v), seedCost(v), seedRate(v), seedDate(v));
    if (op.kind == QLatin1String("update"))
        return store.UpdateSeed(record, seedNumbers(v), seedCost(v), seedRate(v), seedDate(v),
                                row());
    return store.DeleteSeed(key, row());
}

// Adds, updates and deletes suppliers and seeding records until it is killed, telling
// each save before it starts and once it returned True.
int saveUntilKilled(const QString& folder, int round, quint32 seed) {
    answerBoxes();
    platform::Error error;
    const auto store = crop::createFurrowmark(folder, error);
    if (!store) return 2;
    QRandomGenerator random(seed);
    std::vector<std::pair<QString, QString>> keys;  // what this process may change
    for (const auto& [table, column, reader] :
         {std::tuple{"tblSupplier", "SupplierID", &IFurrowmark::RefreshSuppliers},
          std::tuple{"tblSeed", "SeedID", &IFurrowmark::RefreshSeed}}) {
        auto rows = ((*store).*reader)();
        for (; rows.ran() && !rows.rows().eof(); rows.rows().moveNext())
            keys.emplace_back(QString::fromLatin1(table),
                              rows.rows().value(QString::fromLatin1(column)).toString());
    }
    say(QStringLiteral("ready"));
    for (int i = 1;; ++i) {
        Operation op;
        op.version = round * 100000 + i;
        const int choice = random.bounded(10);
        if (keys.empty() || choice < 5) {
            op.kind = QStringLiteral("add");
            op.table =
                random.bounded(2) ? QStringLiteral("tblSupplier") : QStringLiteral("tblSeed");
            op.key = QStringLiteral("%1%2-%3")
                         .arg(op.table == QLatin1String("tblSupplier") ? "S-" : "SID-")
                         .arg(round)
                         .arg(i);
        } else {
            const std::size_t at = random.bounded(static_cast<quint32>(keys.size()));
            op.kind = choice < 8 ? QStringLiteral("update") : QStringLiteral("delete");
            std::tie(op.table, op.key) = keys[at];
            if (op.kind == QLatin1String("delete")) keys.erase(keys.begin() + std::ptrdiff_t(at));
        }
        say(QStringLiteral("begin %1 %2 %3 %4").arg(op.kind, op.table, op.key).arg(op.version));
        if (!perform(*store, folder, op)) {
            say(QStringLiteral("failed"));
            return 1;
        }
        say(QStringLiteral("done"));
        if (op.kind == QLatin1String("add")) keys.emplace_back(op.table, op.key);
    }
}

// Adds `count` suppliers and updates each once; the exit code is the number of saves
// that did not return True.
int saveMany(const QString& folder, const QString& prefix, int count) {
    answerBoxes();
    platform::Error error;
    const auto store = crop::createFurrowmark(folder, error);
    if (!store) return count * 2;
    // The first call derives the key; be ready before the others start to wait.
    store->RefreshSuppliers();
    say(QStringLiteral("ready"));
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        QStringList record = supplierArray(prefix + QString::number(i), i);
        if (!store->AddSupplier(record)) ++failed;
    }
    for (int i = 1; i <= count; ++i) {
        const QString key = prefix + QString::number(i);
        QStringList record = supplierArray(key, i + count);
        if (!store->UpdateSupplier(record, storedRow(folder, QStringLiteral("tblSupplier"), key)))
            ++failed;
    }
    return failed + boxesShown();
}

// --- Checks --------------------------------------------------------------------------

// Reads every record through a connection of its own, which also rolls back what a
// killed process left half done. A row that is not whole, or a table that can't be
// read, is told in `problem`.
Records storedRecords(const ProgramFolder& folder, QString& problem) {
    const auto connection = folder.connection();
    if (!connection->open()) {
        problem = connection->lastError().description;
        return {};
    }
    Records records;
    const auto check = [&](const char* table, const char* keyColumn, auto whole) {
        auto rows = connection->execute(QStringLiteral("SELECT * FROM %1;").arg(table));
        if (!rows) problem += connection->lastError().description + QLatin1Char('\n');
        for (; rows && !rows->eof(); rows->moveNext()) {
            const QString key = rows->value(QString::fromLatin1(keyColumn)).toString();
            const std::optional<int> version = whole(*rows);
            if (!version)
                problem += QStringLiteral("%1 %2 is not whole\n").arg(table, key);
            else
                records[{QString::fromLatin1(table), key}] = *version;
        }
    };
    check("tblSupplier", "SupplierID", wholeSupplier);
    check("tblSeed", "SeedID", wholeSeed);
    return records;
}

QString integrity(const ProgramFolder& folder) {
    const auto connection = folder.connection();
    if (!connection->open()) return connection->lastError().description;
    auto rows = connection->execute(QStringLiteral("PRAGMA integrity_check;"));
    if (!rows) return connection->lastError().description;
    QStringList lines;
    for (; !rows->eof(); rows->moveNext()) lines << rows->value(rows->columns().first()).toString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class TestProcesses : public QObject {
    Q_OBJECT

  private slots:
    void aKillInTheMiddleOfSavesLosesNothingSaved() {
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const QString journal = folder.databasePath() + QStringLiteral("-journal");

        Records records;
        int killedInATransaction = 0;
        int savesReported = 0;
        constexpr int kRounds = 25;
        for (int round = 1; round <= kRounds; ++round) {
            QProcess saver;
            saver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            saver.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kSaveUntilKilled), folder.path(),
                         QString::number(round), QString::number(random.generate())});
            QVERIFY(saver.waitForReadyRead(20000));
            QCOMPARE(saver.readLine(), QByteArray("ready\n"));
            QThread::msleep(20 + random.bounded(400u));
            saver.kill();  // SIGKILL
            QVERIFY(saver.waitForFinished(20000));
            QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
            if (QFileInfo(journal).size() > 0) ++killedInATransaction;

            // What the process said: saves that returned True, and the one under way.
            std::optional<Operation> underWay;
            const QList<QByteArray> lines = saver.readAllStandardOutput().split('\n');
            // A line cut off by the kill is the last and has no line end: it is dropped.
            for (int i = 0; i + 1 < lines.size(); ++i) {
                const QStringList words = QString::fromLatin1(lines[i]).split(QLatin1Char(' '));
                if (words.first() == QLatin1String("begin")) {
                    underWay = Operation{words[1], words[2], words[3], words[4].toInt()};
                } else {
                    QCOMPARE(words.first(), QStringLiteral("done"));
                    QVERIFY(underWay);
                    records = applied(records, *underWay);
                    underWay.reset();
                    ++savesReported;
                }
            }

            QCOMPARE(integrity(folder), QStringLiteral("ok"));
            // Every save that returned True is there whole; the one under way is there
            // whole or not at all.
            QString problem;
            const Records stored = storedRecords(folder, problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (underWay && stored == applied(records, *underWay))
                records = stored;
            else
                QCOMPARE(stored, records);
        }
        qInfo(
            "%d kills, %d of them in the middle of a transaction; %d saves reported, %zu "
            "records stored",
            kRounds, killedInATransaction, savesReported, records.size());
        QVERIFY(savesReported > 0);
        QVERIFY(killedInATransaction > 0);
    }

    void savesNextToOtherProcessesAllSucceed_data() {
        QTest::addColumn<int>("writers");
        QTest::addColumn<int>("readerHoldsMs");  // a reader in this process keeps its lock
        QTest::newRow("two writing processes") << 2 << 0;
        QTest::newRow("a writer next to a reader holding its transaction for 2 s") << 1 << 2000;
        QTest::newRow("three writers and a reader holding for 1 s") << 3 << 1000;
    }

    void savesNextToOtherProcessesAllSucceed() {
        QFETCH(int, writers);
        QFETCH(int, readerHoldsMs);
        ProgramFolder folder;
        QVERIFY(folder.isValid());
        constexpr int kSaves = 60;

        std::vector<std::unique_ptr<QProcess>> processes;
        for (int w = 0; w < writers; ++w) {
            auto process = std::make_unique<QProcess>();
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(),
                           {QString::fromLatin1(kSaveMany), folder.path(),
                            QStringLiteral("S-%1-").arg(w), QString::number(kSaves)});
            processes.push_back(std::move(process));
        }
        for (auto& process : processes) {
            QVERIFY(process->waitForReadyRead(20000));
            QCOMPARE(process->readLine(), QByteArray("ready\n"));
        }
        if (readerHoldsMs > 0) {
            const auto reader = folder.connection();
            QVERIFY(reader->open() && reader->begin());
            QVERIFY(reader->execute(QStringLiteral("SELECT count(*) FROM tblSupplier;")));
            QThread::msleep(static_cast<unsigned long>(readerHoldsMs));
            QVERIFY(reader->commit());
        }
        for (auto& process : processes) {
            QVERIFY(process->waitForFinished(60000));
            QCOMPARE(process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(process->exitCode(), 0);  // every save returned True
        }

        QString problem;
        const Records stored = storedRecords(folder, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(int(stored.size()), writers * kSaves);
        for (int w = 0; w < writers; ++w)
            for (int i = 1; i <= kSaves; ++i)
                QCOMPARE(stored.at({QStringLiteral("tblSupplier"),
                                    QStringLiteral("S-%1-%2").arg(w).arg(i)}),
                         i + kSaves);  // the update's version
        QCOMPARE(integrity(folder), QStringLiteral("ok"));
    }
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 5 && arguments[1] == QLatin1String(kSaveUntilKilled))
        return saveUntilKilled(arguments[2], arguments[3].toInt(), arguments[4].toUInt());
    if (arguments.size() == 5 && arguments[1] == QLatin1String(kSaveMany))
        return saveMany(arguments[2], arguments[3], arguments[4].toInt());
    TestProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_processes.moc"
