// The first opening of each list window in a fresh process, from its menu command to the
// window shown and painted, beside the bare read of the same tables (plain SQLCipher on
// the raw key, the same SELECTs), also in a fresh process, in the same run. Every
// measurement is a child run of this program, so nothing is warm but the file cache.
// Budgets: the open at most 1.5x its bare read; at most 0.6 KB of resident memory per
// listed record (resident size with the window shown less that at the main window).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Installation.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseKey.h"
#include "platform/db/Sqlcipher.h"
#include "shell/frmMain.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/modGlobal.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 20000;
constexpr double kTimeBudget = 1.5;
constexpr double kKilobytesPerRecordBudget = 0.6;

struct Window {
    const char* name;
    const char* menuItem;
    std::vector<const char*> selects;  // what the window's lists read
    bool fieldRecords;                 // which fixture folder holds its records
};

const std::vector<Window>& windows() {
    static const std::vector<Window> all{
        {"EditSeedChem",
         "mnuUtilsEditSeedChemFert",
         {"SELECT * FROM tblSeed;", "SELECT * FROM tblChem;", "SELECT * FROM tblFert;"},
         true},
        {"EditExpenses", "mnuUtilsEditExpenses", {"SELECT * FROM tblExpense;"}, false},
        {"Supplier", "mnuUtilsSuppliers", {"SELECT * FROM tblSupplier;"}, false},
        {"EditWeather", "mnuUtilsEditWeather", {"SELECT * FROM tblWeather;"}, false},
    };
    return all;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// What one child run reports on its standard output.
struct Measurement {
    double seconds = 0;
    long rows = 0;
    long residentBefore = 0;
    long residentAfter = 0;
};

void report(const Measurement& m) {
    std::printf("%.9f %ld %ld %ld\n", m.seconds, m.rows, m.residentBefore, m.residentAfter);
}

// Child: the program started, its main window shown and the key derived, as after
// start-up; then the menu command, timed until the window has been painted.
int openInChild(int argc, char** argv, const Window& window, const QString& folder) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
    testsupport::ScriptedMessages messages;
    modGlobal::programFolder() = folder;
    Measurement m;
    {
        frmMain main;
        main.show();
        QCoreApplication::processEvents();
        modGlobal::objRecordStore->RefreshFarmProfile();
        QCoreApplication::processEvents();
        m.residentBefore = residentBytes();

        QAction* command = main.findChild<QAction*>(QString::fromLatin1(window.menuItem));
        if (!command) return 2;
        const Clock::time_point start = Clock::now();
        command->trigger();
        QCoreApplication::processEvents();
        m.seconds = secondsSince(start);
        m.residentAfter = residentBytes();

        for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
            for (QTreeWidget* list : sub->findChildren<QTreeWidget*>())
                m.rows += list->topLevelItemCount();
        report(m);
    }
    modGlobal::objRecordStore.reset();
    return 0;
}

// Child: what any caller of SQLCipher must do to hold the same rows, on a key already
// derived (as the store's is after start-up).
int bareReadInChild(int argc, char** argv, const Window& window, const QString& folder) {
    QCoreApplication app(argc, argv);
    const QString path = installation::databasePath(folder);
    platform::Error error;
    const auto key = db::rawKeyFor(
        path, installation::databasePassword(folder).value_or(QString()).toUtf8(), error);
    if (!key) return 2;
    Measurement m;
    std::vector<std::string> cells;
    const Clock::time_point start = Clock::now();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, key->constData(), static_cast<int>(key->size()));
    for (const char* sql : window.selects) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++m.rows;
            for (int c = 0; c < columns; ++c) {
                const auto* text = sqlite3_column_text(stmt, c);
                cells.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    m.seconds = secondsSince(start);
    benchmark::DoNotOptimize(cells.data());
    report(m);
    return 0;
}

struct Fixture {
    testsupport::ProgramFolder fieldRecords;  // 3 x 20,000 applications, one supplier
    testsupport::ProgramFolder records;       // 20,000 expenses, suppliers, weather days

    Fixture() {
        fillFieldRecords();
        fillRecords();
    }

    void fillFieldRecords() {
        db::Connection connection(fieldRecords.databasePath(), fieldRecords.password());
        connection.open();
        connection.begin();
        connection.execute(QStringLiteral(
            "INSERT INTO tblSupplier (SupplierID, Supplier) VALUES ('S-1', 'Prairie Co-op');"));
        for (const char* kind : {"Seed", "Chem", "Fert"}) {
            const QString name = QString::fromLatin1(kind);
            const QString sql = testsupport::applicationInsert(name);
            for (int i = 1; i <= kRows; ++i)
                connection.execute(sql, testsupport::applicationValues(name, i));
        }
        connection.commit();
        connection.close();
    }

    void fillRecords() {
        db::Connection connection(records.databasePath(), records.password());
        connection.open();
        connection.begin();
        const QStringList crops{"Wheat", "Barley", "Canola", "Oats", "Flax"};
        for (int i = 1; i <= kRows; ++i) {
            QVariantList expense{QStringLiteral("EID-%1").arg(i), crops[i % crops.size()],
                                 QStringLiteral("Quarter %1").arg(i % 97)};
            for (int cost = 0; cost < 10; ++cost) expense << (i % 1000) * 10.25 + cost;
            expense << QStringLiteral("Spring work on the quarter, fuel and parts")
                    << QStringLiteral("2024-%1-%2")
                           .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                           .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            connection.execute(
                QStringLiteral("INSERT INTO tblExpense (ExpID,Crop,FieldName,Seed,Chem,Fert,Fuel,"
                               "Labor,Maint,Repairs,Utils,Parts,Other,Notes,AddDate) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
                expense);
            connection.execute(
                QStringLiteral("INSERT INTO tblSupplier (SupplierID,Supplier,Address,City,State,"
                               "Zip,Phone,FAX,Contact,Email,URL,Notes,AddDate) "
                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?);"),
                {QStringLiteral("S-%1").arg(i), QStringLiteral("Prairie Seed %1").arg(i),
                 QStringLiteral("%1 Elevator Road").arg(i), QStringLiteral("Minot"),
                 QStringLiteral("ND"), QStringLiteral("58701"), QStringLiteral("701-555-0100"),
                 QStringLiteral("701-555-0101"), QStringLiteral("Ann Lee"),
                 QStringLiteral("ann@example.org"), QStringLiteral("www.example.org"),
                 QStringLiteral("Bulk seed and fuel"), QStringLiteral("2026-04-15 08:00:00")});
            connection.execute(testsupport::kWeatherInsert, testsupport::weatherValues(i));
        }
        connection.commit();
        connection.close();
    }

    QString folderFor(const Window& window) const {
        return window.fieldRecords ? fieldRecords.path() : records.path();
    }
};

std::unique_ptr<Fixture>& fixture() {
    static std::unique_ptr<Fixture> instance;
    return instance;
}

bool runChild(const char* mode, const Window& window, Measurement& m) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(mode), QString::fromLatin1(window.name),
                 fixture()->folderFor(window)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fputs(child.readAllStandardError().constData(), stderr);  // why it failed
        return false;
    }
    return std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld %ld", &m.seconds,
                       &m.rows, &m.residentBefore, &m.residentAfter) == 4;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration: one fresh process opening the window, one fresh process reading bare.
void firstOpen(benchmark::State& state, const Window& window) {
    std::vector<double> opens, reads, kilobytesPerRecord;
    const long expectedRows = kRows * static_cast<long>(window.selects.size());
    for (auto _ : state) {
        Measurement open, read;
        if (!runChild("--open", window, open) || !runChild("--bare-read", window, read)) {
            state.SkipWithError("a child run failed");
            return;
        }
        if (open.rows != expectedRows || read.rows != expectedRows) {
            state.SkipWithError("the lists are not complete");
            return;
        }
        state.SetIterationTime(open.seconds);
        opens.push_back(open.seconds);
        reads.push_back(read.seconds);
        kilobytesPerRecord.push_back((open.residentAfter - open.residentBefore) / 1024.0 /
                                     static_cast<double>(open.rows));
    }
    const double openMs = median(opens) * 1000;
    const double readMs = median(reads) * 1000;
    state.counters["records"] = static_cast<double>(expectedRows);
    state.counters["open_ms"] = openMs;
    state.counters["bare_read_ms"] = readMs;
    state.counters["open_per_read"] = openMs / readMs;
    state.counters["budget_ratio"] = kTimeBudget;
    state.counters["kb_per_record"] = median(kilobytesPerRecord);
    state.counters["budget_kb"] = kKilobytesPerRecordBudget;
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && (qstrcmp(argv[1], "--open") == 0 || qstrcmp(argv[1], "--bare-read") == 0)) {
        for (const Window& window : windows()) {
            if (qstrcmp(argv[2], window.name) != 0) continue;
            const QString folder = QString::fromLocal8Bit(argv[3]);
            int childArgc = 1;
            return qstrcmp(argv[1], "--open") == 0
                       ? openInChild(childArgc, argv, window, folder)
                       : bareReadInChild(childArgc, argv, window, folder);
        }
        return 2;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const Window& window : windows())
        benchmark::RegisterBenchmark(
            (std::string("BM_FirstOpen/") + window.name).c_str(),
            [&window](benchmark::State& state) { firstOpen(state, window); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(9);
    fixture() = std::make_unique<Fixture>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().reset();
    return 0;
}
