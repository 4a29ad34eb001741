// The supplier window and the weather edit window opening with 20,000 stored records in
// their lists, through the main window as the menus open them. Budget: under 0.5 s each;
// filling a list costs at most twice reading the same rows from the store, the two timed in
// turn.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/frmEditWeather.h"
#include "records/frmSupplier.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr int kRows = 20000;

struct Fixture {
    testsupport::ProgramFolder folder;
    testsupport::ScriptedMessages messages;
    std::unique_ptr<frmMain> window;

    Fixture() {
        testsupport::storeRows(folder, testsupport::kSupplierInsert, kRows,
                               testsupport::supplierValues);
        testsupport::storeRows(folder, testsupport::kWeatherInsert, kRows,
                               testsupport::weatherValues);
        window = testsupport::startMainWindow<frmMain>(folder);
    }
};

Fixture& fixture() { return testsupport::LateFixture<Fixture>::get(); }

// Each benchmark's times by its window, once it has run.
std::map<std::string, std::vector<double>>& openings() {
    static std::map<std::string, std::vector<double>> seconds;
    return seconds;
}
std::map<std::string, testsupport::PairedTimes>& fillAndRead() {
    static std::map<std::string, testsupport::PairedTimes> times;
    return times;
}

// Opens the window from the main window, lets it lay out and paint, and closes it again
// outside the timing.
template <class Form>
void openWindow(benchmark::State& state, const std::string& name) {
    frmMain& window = *fixture().window;
    std::vector<double>& openings = ::openings()[name];
    openings.clear();
    for (auto _ : state) {
        const testsupport::BenchClock::time_point start = testsupport::BenchClock::now();
        Form* form = window.showRecordWindow<Form>();
        QCoreApplication::processEvents();
        const double seconds = testsupport::secondsSince(start);
        state.SetIterationTime(seconds);
        const int rows = form ? form->template findChild<QTreeView*>()->model()->rowCount() : 0;
        testsupport::closeRecordWindows(window);
        if (rows != kRows) {
            state.SkipWithError("rows missing");
            openings.clear();
            break;
        }
        openings.push_back(seconds);
    }
}

void BM_OpenSupplierWindow(benchmark::State& state) { openWindow<frmSupplier>(state, "Supplier"); }
void BM_OpenEditWeatherWindow(benchmark::State& state) {
    openWindow<frmEditWeather>(state, "EditWeather");
}

// A list refilled in an open window, and the store's read of the same rows.
template <class Form>
void fillVersusRead(benchmark::State& state, const std::string& name, bool (Form::*fill)(),
                    crop::RecordSet (crop::IFurrowmark::*read)()) {
    Form form;
    auto* view = form.template findChild<QTreeView*>();
    auto* list = view->template findChild<RecordList*>();
    testsupport::PairedTimes times = testsupport::timeInTurn(
        state, [list] { list->clear(); }, [&form, fill] { return (form.*fill)(); },
        [read] { return ((*modGlobal::objRecordStore).*read)().ran(); });
    if (!times.empty() && view->model()->rowCount() != kRows) {
        state.SkipWithError("rows missing");
        times = {};
    }
    fillAndRead()[name] = times;
}
void BM_FillSupplierList(benchmark::State& state) {
    fillVersusRead(state, "Supplier", &frmSupplier::FillSupplierList,
                   &crop::IFurrowmark::LoadSuppliers);
}
void BM_FillWeatherList(benchmark::State& state) {
    fillVersusRead(state, "EditWeather", &frmEditWeather::FillWeatherList,
                   &crop::IFurrowmark::LoadWeather);
}

}  // namespace

BENCHMARK(BM_OpenSupplierWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditWeatherWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSupplierList)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWeatherList)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modMain::setUpApplication();
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::LateFixture<Fixture>::release();
    modGlobal::objRecordStore.reset();
    testsupport::Budgets& budgets = testsupport::budgets();
    for (const auto& [name, seconds] : openings())
        budgets.checkSeconds(name + ", opening with 20,000 records", seconds, 0.5);
    for (const auto& [name, times] : fillAndRead())
        budgets.checkRatio(name + ", its list's fill", times, 2.0, "fill", "the store's read");
    return budgets.exitCode();
}
