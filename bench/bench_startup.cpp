// Start-up over a full database, from the entry into Main to the main window shown and
// painted, each start a fresh child process with the real clock, so the splash screen's
// pause is in it as the farmer waits for it. Beside it, the engine's page check of the
// same file on its own (a read-only connection, PRAGMA quick_check), which start-up must
// fit into that pause. Records: 40,000 of each field application kind and 20,000
// suppliers, expenses and weather days.
//
// Over a large file (1 GB unless --large-mb=N says otherwise, made in a temporary folder
// and removed): how long the main window comes after the splash screen's fixed pause, and
// when the damaged-database box comes, with the file's pages in the system's cache (warm)
// and evicted from it (cold); a save made while the check still runs, and the check alone.
//
// Budgets: the page check of the full database fits into the splash screen's pause of
// seven seconds; over the large file, sound or damaged, warm or cold, the main window comes
// within 0.5 s of that pause, the check going on behind it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/InstallationDatabase.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/modGlobal.h"

namespace {

using Clock = testsupport::BenchClock;
using testsupport::median;
using testsupport::secondsSince;

constexpr int kFieldRows = 40000;
constexpr int kOtherRows = 20000;
constexpr double kSplashPauseSeconds = 7;
constexpr double kWindowAfterPauseSeconds = 0.5;
const std::string kFullCheck = "full database";

// The figures of one start, as the child prints them.
struct StartFigures {
    double splashEnd = -1;  // seconds from the entry into Main to the splash screen's end
    double window = -1;     // to the main window shown and painted
    double box = -1;        // to the damaged-database box; -1: none
    int checkRunning = 0;   // 1: the page check still ran when the main window came
    double save = -1;       // one save made then; -1: the check had ended
    long long boxes = 0;    // every box shown
};

// Child: the program's start-up over `folder` as a farmer meets it, on until the page
// check has told what it found, with one save while it runs when `save` asks for it;
// prints the start's figures.
int startInChild(int argc, char** argv, const QString& folder, bool save) {
    QApplication app(argc, argv);
    modMain::setUpApplication();
    testsupport::ScriptedMessages messages;
    modGlobal::programFolder() = folder;
    StartFigures figures;
    const Clock::time_point start = Clock::now();
    messages.onShow([&](const ui::Message&) { figures.box = secondsSince(start); });
    struct SplashEnd : QObject {
        std::function<void()> ended;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Hide &&
                watched->objectName() == QLatin1String("frmSplash"))
                ended();
            return false;
        }
    } splashWatch;
    splashWatch.ended = [&] {
        if (figures.splashEnd < 0) figures.splashEnd = secondsSince(start);
    };
    app.installEventFilter(&splashWatch);
    if (!modMain::Main()) return 2;
    QCoreApplication::processEvents();
    figures.window = secondsSince(start);
    figures.checkRunning = modMain::pageCheckRunning() ? 1 : 0;
    if (save && figures.checkRunning) {
        // A key of its own each start: the key column is unique.
        QStringList supplier(13, QString());
        supplier[0] = QStringLiteral("S-LATE-%1").arg(QCoreApplication::applicationPid());
        supplier[1] = QStringLiteral("Late Seed");
        const Clock::time_point saving = Clock::now();
        if (!modGlobal::objRecordStore->AddSupplier(supplier)) return 3;
        figures.save = secondsSince(saving);
    }
    while (modMain::pageCheckRunning() && secondsSince(start) < 600) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    figures.boxes = messages.shown().size();
    std::printf("%.9f %.9f %.9f %d %.9f %lld\n", figures.splashEnd, figures.window, figures.box,
                figures.checkRunning, figures.save, figures.boxes);
    std::fflush(stdout);
    // The process ends as the program does, without unloading its windows one by one.
    std::_Exit(0);
}

// One start in a fresh child process over `folder`; none when it failed.
std::optional<StartFigures> startChild(const QString& folder, bool save = false) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {save ? QStringLiteral("--start-and-save") : QStringLiteral("--start"), folder});
    StartFigures figures;
    if (!child.waitForFinished(900000) || child.exitCode() != 0 ||
        std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %d %lf %lld",
                    &figures.splashEnd, &figures.window, &figures.box, &figures.checkRunning,
                    &figures.save, &figures.boxes) != 6) {
        std::fputs(child.readAllStandardError().constData(), stderr);
        return std::nullopt;
    }
    return figures;
}

void storeOwner(const testsupport::ProgramFolder& folder) {
    folder.query(
        QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, FullName, FarmName) "
                       "VALUES ('F-1', 'Lee', 'Ann', 'Ann Lee', 'Lee''s Acres');"));
}

struct Fixture {
    testsupport::ProgramFolder folder;

    Fixture() {
        storeOwner(folder);
        testsupport::storeFieldRecords(folder, kFieldRows);
        testsupport::storeRows(folder, testsupport::kExpenseInsert, kOtherRows,
                               testsupport::expenseValues);
        testsupport::storeRows(folder, testsupport::kSupplierInsert, kOtherRows,
                               testsupport::supplierValues);
        testsupport::storeRows(folder, testsupport::kWeatherInsert, kOtherRows,
                               testsupport::weatherValues);
    }
};

std::unique_ptr<Fixture>& fixture() {
    static std::unique_ptr<Fixture> instance;
    if (!instance) instance = std::make_unique<Fixture>();
    return instance;
}

qint64& largeFileBytes() {
    static qint64 bytes = qint64(1024) * 1024 * 1024;
    return bytes;
}

// A profile and suppliers whose notes take four pages each, until the file is as large
// as asked.
struct LargeFixture {
    testsupport::ProgramFolder folder;

    LargeFixture() {
        storeOwner(folder);
        const QString notes =
            QStringLiteral("Delivered seed and fuel to the north quarter. ").repeated(90);
        const auto connection = folder.connection();
        connection->open();
        int next = 1;
        while (QFile(folder.databasePath()).size() < largeFileBytes()) {
            connection->begin();
            for (const int last = next + 20000; next < last; ++next)
                connection->execute(QStringLiteral("INSERT INTO tblSupplier (SupplierID, "
                                                   "Supplier, Notes) VALUES (?, ?, ?);"),
                                    {QStringLiteral("S-%1").arg(next),
                                     QStringLiteral("Prairie Seed %1").arg(next), notes});
            connection->commit();
        }
    }
};

std::unique_ptr<LargeFixture>& largeFixture() {
    static std::unique_ptr<LargeFixture> instance;
    if (!instance) instance = std::make_unique<LargeFixture>();
    return instance;
}

// Drops the file's pages from the system's cache, as after a fresh boot; other files
// keep theirs.
bool evictFromCache(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool evicted =
        ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return evicted;
}

void readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    while (!file.read(1 << 20).isEmpty()) {
    }
}

enum class Cache { Warm, Cold };

// The figures each budget is held to, by the benchmark that gave them, once it has run.
std::map<std::string, std::vector<double>>& budgetFigures() {
    static std::map<std::string, std::vector<double>> figures;
    return figures;
}

// Inverts one byte in the middle of the file, in place; a second call mends it.
void flipMiddleByte(const QString& path) {
    QFile file(path);
    const qint64 middle = file.size() / 2 + 512;
    if (!file.open(QIODevice::ReadWrite) || !file.seek(middle)) return;
    const char byte = file.read(1).at(0);
    if (file.seek(middle)) file.write(QByteArray(1, static_cast<char>(~byte)));
}

// Start-up over the large file, sound or with one flipped byte in its middle page.
void startUpOverLargeFile(benchmark::State& state, const std::string& name, bool damaged,
                          Cache cache) {
    const QString path = largeFixture()->folder.databasePath();
    if (damaged) flipMiddleByte(path);
    std::vector<double>& afterPause = budgetFigures()[name];
    afterPause.clear();
    std::vector<double> boxes, saves, checksRunning;
    for (auto _ : state) {
        if (cache == Cache::Cold ? !evictFromCache(path) : (readWholeFile(path), false)) {
            state.SkipWithError("the file's cache could not be dropped");
            break;
        }
        // A save while the check runs shows that it waits for nothing; over the damaged
        // file it would have the damage checked again.
        const auto figures = startChild(largeFixture()->folder.path(), !damaged);
        if (!figures) {
            state.SkipWithError("a start failed");
            afterPause.clear();
            break;
        }
        if (damaged != (figures->box >= 0)) {
            state.SkipWithError(damaged ? "no box over the damaged file"
                                        : "a box over the sound file");
            afterPause.clear();
            break;
        }
        state.SetIterationTime(figures->window);
        afterPause.push_back(figures->window - figures->splashEnd);
        if (damaged) boxes.push_back(figures->box);
        checksRunning.push_back(figures->checkRunning);
        if (figures->save >= 0) saves.push_back(figures->save);
    }
    if (damaged) flipMiddleByte(path);
    if (afterPause.empty()) return;
    state.counters["window_after_pause_s"] = median(afterPause);
    state.counters["window_after_pause_max_s"] =
        *std::max_element(afterPause.begin(), afterPause.end());
    state.counters["check_still_running"] = median(checksRunning);
    if (!boxes.empty()) state.counters["box_s"] = median(boxes);
    if (!saves.empty()) state.counters["save_during_check_s"] = median(saves);
    state.counters["file_mb"] = double(QFile(path).size()) / (1024 * 1024);
}

void startUp(benchmark::State& state) {
    std::vector<double> starts;
    for (auto _ : state) {
        const auto figures = startChild(fixture()->folder.path());
        if (!figures) {
            state.SkipWithError("a start failed");
            return;
        }
        if (figures->boxes != 0) {
            state.SkipWithError("start-up showed a message over a sound database");
            return;
        }
        const double seconds = figures->window;
        state.SetIterationTime(seconds);
        starts.push_back(seconds);
    }
    state.counters["median_s"] = median(starts);
    state.counters["min_s"] = *std::min_element(starts.begin(), starts.end());
    state.counters["max_s"] = *std::max_element(starts.begin(), starts.end());
}

// Start-up's page check on its own, as start-up runs it.
void pageCheck(benchmark::State& state, std::vector<double>& checks,
               const testsupport::ProgramFolder& folder, Cache cache, bool damaged = false) {
    if (damaged) flipMiddleByte(folder.databasePath());
    checks.clear();
    for (auto _ : state) {
        if (cache == Cache::Cold) evictFromCache(folder.databasePath());
        const Clock::time_point start = Clock::now();
        const installation::PageCheck found = installation::checkDatabasePages(folder.path());
        const double seconds = secondsSince(start);
        if (found.foundDamage() != damaged) {
            state.SkipWithError(damaged ? "the check missed the damage" : "the check failed");
            checks.clear();
            break;
        }
        state.SetIterationTime(seconds);
        checks.push_back(seconds);
    }
    if (damaged) flipMiddleByte(folder.databasePath());
    if (!checks.empty()) state.counters["median_ms"] = median(checks) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 &&
        (qstrcmp(argv[1], "--start") == 0 || qstrcmp(argv[1], "--start-and-save") == 0)) {
        int childArgc = 1;
        return startInChild(childArgc, argv, QString::fromLocal8Bit(argv[2]),
                            qstrcmp(argv[1], "--start-and-save") == 0);
    }
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (qstrncmp(argv[i], "--large-mb=", 11) != 0) continue;
        largeFileBytes() = qint64(std::atoll(argv[i] + 11)) * 1024 * 1024;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        break;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_StartUpToMainWindow", startUp)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RegisterBenchmark("BM_PageCheck",
                                 [](benchmark::State& state) {
                                     pageCheck(state, budgetFigures()[kFullCheck],
                                               fixture()->folder, Cache::Warm);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    const struct {
        const char* name;
        bool damaged;
        Cache cache;
    } largeFiles[] = {
        {"sound/warm", false, Cache::Warm},
        {"sound/cold", false, Cache::Cold},
        {"damaged/warm", true, Cache::Warm},
        {"damaged/cold", true, Cache::Cold},
    };
    for (const auto& file : largeFiles)
        benchmark::RegisterBenchmark((std::string("BM_StartUpOverLargeFile/") + file.name).c_str(),
                                     [file](benchmark::State& state) {
                                         startUpOverLargeFile(state, file.name, file.damaged,
                                                              file.cache);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    for (const auto& file : largeFiles)
        benchmark::RegisterBenchmark((std::string("BM_PageCheckLargeFile/") + file.name).c_str(),
                                     [file](benchmark::State& state) {
                                         std::vector<double> checks;
                                         pageCheck(state, checks, largeFixture()->folder,
                                                   file.cache, file.damaged);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    std::printf(
        "bench_startup takes about 11 minutes. It makes a database of 220,000 records and one "
        "of at least %lld MB in %s, and removes both when it ends.\n",
        largeFileBytes() / (1024 * 1024), qPrintable(QDir::tempPath()));
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().reset();
    largeFixture().reset();
    testsupport::Budgets& budgets = testsupport::budgets();
    for (const auto& [name, figures] : budgetFigures()) {
        if (name == kFullCheck)
            budgets.checkSeconds(
                "the page check of the full database, within the splash "
                "screen's pause",
                figures, kSplashPauseSeconds);
        else
            budgets.checkSeconds(
                "the main window after the splash screen's pause, large file " + name, figures,
                kWindowAfterPauseSeconds);
    }
    return budgets.exitCode();
}
