// The first opening of each list window in a fresh process, from its menu command to the
// window shown and painted, beside the bare read of the same tables (plain SQLCipher on
// the raw key, the same SELECTs), also in a fresh process, in the same run. Every
// measurement is a child run of this program, so nothing is warm but the file cache.
// Budgets: the open at most 1.5x its bare read; at most 0.6 KB of resident memory per
// listed record. A listed record's memory is what the window's resident size grows by
// with 20,000 records over the same window with one, per record; the window's own size
// (its widgets, the code and fonts it first touches) is reported beside it.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Installation.h"
#include "platform/db/DatabaseKey.h"
#include "platform/db/Sqlcipher.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/modGlobal.h"

namespace {

using Clock = testsupport::BenchClock;
using testsupport::median;
using testsupport::residentBytes;
using testsupport::secondsSince;

const int kRows = testsupport::benchRecords();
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
    modMain::setUpApplication();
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
            for (QTreeView* list : sub->findChildren<QTreeView*>())
                m.rows += list->model()->rowCount();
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
    // Each value as what it is stored as: a number is not turned into text.
    std::vector<std::string> texts;
    std::vector<double> reals;
    std::vector<sqlite3_int64> integers;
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
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_INTEGER:
                        integers.push_back(sqlite3_column_int64(stmt, c));
                        break;
                    case SQLITE_FLOAT:
                        reals.push_back(sqlite3_column_double(stmt, c));
                        break;
                    case SQLITE_NULL:
                        texts.emplace_back();
                        break;
                    default:
                        texts.emplace_back(
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                }
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
    m.seconds = secondsSince(start);
    benchmark::DoNotOptimize(texts.data());
    benchmark::DoNotOptimize(reals.data());
    benchmark::DoNotOptimize(integers.data());
    report(m);
    return 0;
}

// Two program folders per kind of window: one with kRows records in each list, one with
// a single record, for the window's own cost.
struct Fixture {
    testsupport::ProgramFolder fieldRecords;  // kRows applications of each kind, a supplier
    testsupport::ProgramFolder records;       // kRows expenses, suppliers, weather days
    testsupport::ProgramFolder oneFieldRecord;
    testsupport::ProgramFolder oneRecord;

    Fixture() {
        testsupport::storeFieldRecords(fieldRecords, kRows);
        storeRecords(records, kRows);
        testsupport::storeFieldRecords(oneFieldRecord, 1);
        storeRecords(oneRecord, 1);
    }

    static void storeRecords(const testsupport::ProgramFolder& folder, int rows) {
        testsupport::storeRows(folder, testsupport::kExpenseInsert, rows,
                               testsupport::expenseValues);
        testsupport::storeRows(folder, testsupport::kSupplierInsert, rows,
                               testsupport::supplierValues);
        testsupport::storeRows(folder, testsupport::kWeatherInsert, rows,
                               testsupport::weatherValues);
    }

    QString folderFor(const Window& window, bool full) const {
        if (window.fieldRecords) return full ? fieldRecords.path() : oneFieldRecord.path();
        return full ? records.path() : oneRecord.path();
    }
};

std::unique_ptr<Fixture>& fixture() {
    static std::unique_ptr<Fixture> instance;
    return instance;
}

bool runChild(const char* mode, const Window& window, bool full, Measurement& m) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(mode), QString::fromLatin1(window.name),
                 fixture()->folderFor(window, full)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fputs(child.readAllStandardError().constData(), stderr);  // why it failed
        return false;
    }
    return std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld %ld", &m.seconds,
                       &m.rows, &m.residentBefore, &m.residentAfter) == 4;
}

// What each window's benchmark found, once it has run: its open beside the bare read, and
// its memory per listed record.
struct Found {
    testsupport::PairedTimes openAndRead;
    std::vector<double> kilobytesPerRecord;
};
std::map<std::string, Found>& found() {
    static std::map<std::string, Found> all;
    return all;
}

// Each iteration: fresh processes opening the window over many records and over one,
// and one reading the many bare.
void firstOpen(benchmark::State& state, const Window& window) {
    Found& found = ::found()[window.name];
    found = {};
    std::vector<double> windowOpens, withWindow, windowOwn;
    const long expectedRows = kRows * static_cast<long>(window.selects.size());
    const long fewRows = static_cast<long>(window.selects.size());
    for (auto _ : state) {
        Measurement open, one, read;
        if (!runChild("--open", window, true, open) || !runChild("--open", window, false, one) ||
            !runChild("--bare-read", window, true, read)) {
            state.SkipWithError("a child run failed");
            found = {};
            return;
        }
        if (open.rows != expectedRows || read.rows != expectedRows || one.rows != fewRows) {
            state.SkipWithError("the lists are not complete");
            found = {};
            return;
        }
        state.SetIterationTime(open.seconds);
        found.openAndRead.add(open.seconds, read.seconds);
        windowOpens.push_back(one.seconds);
        const double grown = static_cast<double>(open.residentAfter - open.residentBefore);
        const double own = static_cast<double>(one.residentAfter - one.residentBefore);
        found.kilobytesPerRecord.push_back((grown - own) / 1024.0 /
                                           static_cast<double>(expectedRows - fewRows));
        withWindow.push_back(grown / 1024.0 / static_cast<double>(expectedRows));
        windowOwn.push_back(own / (1024.0 * 1024.0));
    }
    state.counters["records"] = static_cast<double>(expectedRows);
    state.counters["open_per_read"] = found.openAndRead.ratio();
    state.counters["window_ms"] = median(windowOpens) * 1000;
    state.counters["kb_per_record"] = median(found.kilobytesPerRecord);
    state.counters["kb_per_record_with_window"] = median(withWindow);
    state.counters["window_mb"] = median(windowOwn);
}

void reportBudgets() {
    testsupport::Budgets& budgets = testsupport::budgets();
    for (const auto& [name, figures] : found()) {
        const std::string records = testsupport::countShown(kRows) + " records in each list";
        budgets.checkRatio(name + ", first opening with " + records, figures.openAndRead,
                           kTimeBudget, "open", "bare read");
        if (figures.kilobytesPerRecord.empty()) {
            budgets.notMeasured(name + ", memory per listed record");
            continue;
        }
        const auto [low, high] = std::minmax_element(figures.kilobytesPerRecord.begin(),
                                                     figures.kilobytesPerRecord.end());
        const double kilobytes = median(figures.kilobytesPerRecord);
        char detail[128];
        std::snprintf(detail, sizeof detail, "%.2f KB (budget %.1f KB; %.2f to %.2f KB)", kilobytes,
                      kKilobytesPerRecordBudget, *low, *high);
        budgets.check(name + ", memory per listed record", kilobytes, kKilobytesPerRecordBudget,
                      detail);
    }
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
    reportBudgets();
    return testsupport::budgets().exitCode();
}
