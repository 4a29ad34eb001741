// The expense edit window with 20,000 stored expenses: opening it (its load, the list
// filled, shown and painted once) within 0.5 s, and filling its list at no more than
// twice the time of reading the same rows from the record store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <memory>

#include "records/frmEditExpenses.h"
#include "shell/frmMain.h"
#include "tests/support/WindowBench.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr int kRows = 20000;

struct Fixture {
    testsupport::ProgramFolder folder;
    std::unique_ptr<frmMain> window;

    Fixture() {
        testsupport::storeRows(folder, testsupport::kExpenseInsert, kRows,
                               testsupport::expenseValues);
        window = testsupport::startMainWindow<frmMain>(folder);
    }
};

Fixture& fixture() { return testsupport::LateFixture<Fixture>::get(); }

void closeAll(frmMain& window) { testsupport::closeRecordWindows(window); }

void BM_OpenExpenseEditWindow(benchmark::State& state) {
    frmMain& window = *fixture().window;
    for (auto _ : state) {
        auto* form = window.showRecordWindow<frmEditExpenses>();
        QApplication::processEvents();  // shown and painted
        state.PauseTiming();
        if (!form || form->findChild<QTreeView*>()->model()->rowCount() != kRows)
            state.SkipWithError("the list is not complete");
        closeAll(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExpenseEditWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadExpenses(benchmark::State& state) {
    fixture();
    std::size_t rows = 0;
    for (auto _ : state) rows += modGlobal::objRecordStore->LoadExpenses().rows().rowCount();
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_ReadExpenses)->Unit(benchmark::kMillisecond);

void BM_FillExpenseList(benchmark::State& state) {
    frmMain& window = *fixture().window;
    auto* form = window.showRecordWindow<frmEditExpenses>();
    for (auto _ : state) {
        state.PauseTiming();
        form->list().clear();
        state.ResumeTiming();
        if (!form->FillExpenseList()) state.SkipWithError("the list was not read");
    }
    closeAll(window);
}
BENCHMARK(BM_FillExpenseList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::LateFixture<Fixture>::release();
    modGlobal::objRecordStore.reset();
    return 0;
}
