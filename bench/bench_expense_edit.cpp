// The expense edit window with 20,000 stored expenses: opening it (its load, the list
// filled, shown and painted once) within 0.5 s, and filling its list at no more than
// twice the time of reading the same rows from the record store, the two timed in turn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <memory>
#include <optional>
#include <vector>

#include "records/frmEditExpenses.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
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

// Each benchmark's times, once it has run.
std::optional<std::vector<double>>& openings() {
    static std::optional<std::vector<double>> seconds;
    return seconds;
}

void BM_OpenExpenseEditWindow(benchmark::State& state) {
    frmMain& window = *fixture().window;
    std::vector<double>& openings = ::openings().emplace();
    for (auto _ : state) {
        const testsupport::BenchClock::time_point start = testsupport::BenchClock::now();
        auto* form = window.showRecordWindow<frmEditExpenses>();
        QApplication::processEvents();  // shown and painted
        const double seconds = testsupport::secondsSince(start);
        state.SetIterationTime(seconds);
        if (!form || form->findChild<QTreeView*>()->model()->rowCount() != kRows) {
            state.SkipWithError("the list is not complete");
            openings.clear();
            break;
        }
        openings.push_back(seconds);
        closeAll(window);
    }
}
BENCHMARK(BM_OpenExpenseEditWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

std::optional<testsupport::PairedTimes>& fillAndRead() {
    static std::optional<testsupport::PairedTimes> times;
    return times;
}

// The list's fill, and the store's read of the same rows.
void BM_FillExpenseList(benchmark::State& state) {
    frmMain& window = *fixture().window;
    auto* form = window.showRecordWindow<frmEditExpenses>();
    fillAndRead() = testsupport::timeInTurn(
        state, [form] { form->list().clear(); }, [form] { return form->FillExpenseList(); },
        [] { return modGlobal::objRecordStore->LoadExpenses().ran(); });
    closeAll(window);
}
BENCHMARK(BM_FillExpenseList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modMain::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::LateFixture<Fixture>::release();
    modGlobal::objRecordStore.reset();
    testsupport::Budgets& budgets = testsupport::budgets();
    budgets.checkSeconds("EditExpenses, opening with 20,000 expenses", openings(), 0.5);
    budgets.checkRatio("EditExpenses, its list's fill", fillAndRead(), 2.0, "fill",
                       "the store's read");
    return budgets.exitCode();
}
