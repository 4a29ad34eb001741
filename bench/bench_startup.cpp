// Start-up over a full database, from the entry into Main to the main window shown and
// painted, each start a fresh child process with the real clock, so the splash screen's
// pause is in it as the farmer waits for it. Beside it, the engine's page check of the
// same file on its own (a read-only connection, PRAGMA quick_check), which start-up must
// fit into that pause. Records: 40,000 of each field application kind and 20,000
// suppliers, expenses and weather days.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "shell/modMain.h"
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

// Child: the program's start-up over `folder`; prints its seconds and the boxes it showed.
int startInChild(int argc, char** argv, const QString& folder) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(modGlobal::kProgramTitle);
    testsupport::ScriptedMessages messages;
    modGlobal::programFolder() = folder;
    const Clock::time_point start = Clock::now();
    if (!modMain::Main()) return 2;
    QCoreApplication::processEvents();
    std::printf("%.9f %lld\n", secondsSince(start),
                static_cast<long long>(messages.shown().size()));
    std::fflush(stdout);
    // The process ends as the program does, without unloading its windows one by one.
    std::_Exit(0);
}

struct Fixture {
    testsupport::ProgramFolder folder;

    Fixture() {
        folder.query(
            QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, FullName, FarmName) "
                           "VALUES ('F-1', 'Lee', 'Ann', 'Ann Lee', 'Lee''s Acres');"));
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
    return instance;
}

void startUp(benchmark::State& state) {
    std::vector<double> starts;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--start"), fixture()->folder.path()});
        double seconds = 0;
        long long boxes = 0;
        if (!child.waitForFinished(120000) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lf %lld", &seconds, &boxes) !=
                2) {
            std::fputs(child.readAllStandardError().constData(), stderr);
            state.SkipWithError("a start failed");
            return;
        }
        if (boxes != 0) {
            state.SkipWithError("start-up showed a message over a sound database");
            return;
        }
        state.SetIterationTime(seconds);
        starts.push_back(seconds);
    }
    state.counters["median_s"] = median(starts);
    state.counters["min_s"] = *std::min_element(starts.begin(), starts.end());
    state.counters["max_s"] = *std::max_element(starts.begin(), starts.end());
}

void pageCheck(benchmark::State& state) {
    std::vector<double> checks;
    for (auto _ : state) {
        const auto connection = fixture()->folder.connection(db::OpenMode::ReadOnly);
        const Clock::time_point start = Clock::now();
        if (!connection->open()) {
            state.SkipWithError("the database did not open");
            return;
        }
        const auto report = connection->execute(QStringLiteral("PRAGMA quick_check;"));
        connection->close();
        const double seconds = secondsSince(start);
        if (!report || report->rowCount() != 1 ||
            report->cell(0, 0).toString() != QStringLiteral("ok")) {
            state.SkipWithError("the page check did not pass");
            return;
        }
        state.SetIterationTime(seconds);
        checks.push_back(seconds);
    }
    state.counters["median_ms"] = median(checks) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--start") == 0) {
        int childArgc = 1;
        return startInChild(childArgc, argv, QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_StartUpToMainWindow", startUp)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    benchmark::RegisterBenchmark("BM_PageCheck", pageCheck)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
    fixture() = std::make_unique<Fixture>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().reset();
    return 0;
}
