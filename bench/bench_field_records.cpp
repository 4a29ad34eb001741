// The field application edit form with 20,000 records in each of its three lists (or as
// many as FURROWMARK_BENCH_RECORDS names).
// Budgets: the form opens in under 0.5 s, and filling a list costs at most twice reading
// the same rows from the store, the two timed in turn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "fieldrecords/ApplicationKinds.h"
#include "fieldrecords/frmEditSeedChem.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/WindowBench.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

namespace {

using fieldrecords::Kind;
using Clock = testsupport::BenchClock;
using testsupport::secondsSince;

const int kRows = testsupport::benchRecords();

struct Fixture {
    testsupport::ProgramFolder folder;

    Fixture() {
        testsupport::storeFieldRecords(folder, kRows);
        modGlobal::programFolder() = folder.path();
        platform::Error error;
        modGlobal::newRecordStore(error);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Each benchmark's times, once it has run.
std::optional<std::vector<double>>& openings() {
    static std::optional<std::vector<double>> seconds;
    return seconds;
}
std::map<Kind, testsupport::PairedTimes>& fillAndRead() {
    static std::map<Kind, testsupport::PairedTimes> times;
    return times;
}

// The form's whole opening: its load with the pick lists and three full lists, then its first
// showing.
void BM_EditForm_Open(benchmark::State& state) {
    fixture();
    std::vector<double>& openings = ::openings().emplace();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto form = std::make_unique<frmEditSeedChem>();
        form->show();
        QApplication::processEvents();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        openings.push_back(seconds);
        benchmark::DoNotOptimize(form.get());
    }
}

// One list's fill, and the store's read of the same rows.
void BM_FillVersusRead(benchmark::State& state) {
    fixture();
    const Kind kind = static_cast<Kind>(state.range(0));
    const fieldrecords::ApplicationKind& k = fieldrecords::applicationKind(kind);
    QWidget window;
    auto* view = new QTreeView(&window);
    RecordList list(view, fieldrecords::listColumns(kind));
    window.show();
    testsupport::PairedTimes times = testsupport::timeInTurn(
        state, [&list] { list.clear(); }, [&list, &k] { return list.fill(k.load); },
        [&k] { return (modGlobal::objRecordStore.get()->*k.load)().ran(); });
    if (!times.empty() && view->model()->rowCount() != kRows) {
        state.SkipWithError("the list is not complete");
        times = {};
    }
    fillAndRead()[kind] = times;
}

}  // namespace

BENCHMARK(BM_EditForm_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillVersusRead)
    ->Arg(static_cast<int>(Kind::Seed))
    ->Arg(static_cast<int>(Kind::Chem))
    ->Arg(static_cast<int>(Kind::Fert))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv) {
    // Headless unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modMain::setUpApplication();
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::objRecordStore.reset();
    testsupport::Budgets& budgets = testsupport::budgets();
    const std::string records = testsupport::countShown(kRows) + " records in each list";
    budgets.checkSeconds("EditSeedChem, opening with " + records, openings(), 0.5);
    for (const auto& [kind, times] : fillAndRead())
        budgets.checkRatio("EditSeedChem, the " +
                               fieldrecords::applicationKind(kind).name.toStdString() +
                               " list's fill",
                           times, 2.0, "fill", "the store's read");
    return budgets.exitCode();
}
