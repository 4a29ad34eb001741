// The field application edit form with 20,000 records in each of its three lists (or as
// many as FURROWMARK_BENCH_RECORDS names).
// Budgets: the form opens in under 0.5 s, and filling a list costs at most twice reading
// the same rows from the store. Each run reports its ratio beside its times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <chrono>
#include <memory>

#include "fieldrecords/ApplicationKinds.h"
#include "fieldrecords/frmEditSeedChem.h"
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

// The form's whole opening: its load with the pick lists and three full lists, then its first
// showing.
void BM_EditForm_Open(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto form = std::make_unique<frmEditSeedChem>();
        form->show();
        QApplication::processEvents();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        benchmark::DoNotOptimize(form.get());
    }
    state.counters["budget_s"] = 0.5;
}

// One list's fill against the store's read of the same rows, measured side by side.
void BM_FillVersusRead(benchmark::State& state) {
    fixture();
    const Kind kind = static_cast<Kind>(state.range(0));
    const fieldrecords::ApplicationKind& k = fieldrecords::applicationKind(kind);
    QWidget window;
    auto* view = new QTreeView(&window);
    RecordList list(view, fieldrecords::listColumns(kind));
    window.show();
    double fill = 0;
    double read = 0;
    for (auto _ : state) {
        list.clear();
        Clock::time_point start = Clock::now();
        crop::RecordSet rows = (modGlobal::objRecordStore.get()->*k.load)();
        read += secondsSince(start);
        benchmark::DoNotOptimize(rows);
        rows = {};

        start = Clock::now();
        const bool ran = list.fill(k.load);
        const double seconds = secondsSince(start);
        fill += seconds;
        state.SetIterationTime(seconds);
        if (!ran) state.SkipWithError("the list was not read");
    }
    if (view->model()->rowCount() != kRows) state.SkipWithError("the list is not complete");
    state.counters["read_ms"] = read * 1000 / static_cast<double>(state.iterations());
    state.counters["fill_ms"] = fill * 1000 / static_cast<double>(state.iterations());
    state.counters["fill_per_read"] = fill / read;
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
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    modGlobal::objRecordStore.reset();
    return 0;
}
