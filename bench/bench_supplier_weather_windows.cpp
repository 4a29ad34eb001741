// The supplier window and the weather edit window opening with 20,000 stored records in
// their lists, through the main window as the menus open them. Budget: under 0.5 s each;
// filling a list costs at most twice reading the same rows from the store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>
#include <memory>

#include "records/frmEditWeather.h"
#include "records/frmSupplier.h"
#include "shell/frmMain.h"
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

// Opens the window from the main window, lets it lay out and paint, and closes it again
// outside the timing.
template <class Form>
void openWindow(benchmark::State& state) {
    frmMain& window = *fixture().window;
    int rows = 0;
    for (auto _ : state) {
        Form* form = window.showRecordWindow<Form>();
        QCoreApplication::processEvents();
        state.PauseTiming();
        rows += form->template findChild<QTreeView*>()->model()->rowCount();
        testsupport::closeRecordWindows(window);
        state.ResumeTiming();
    }
    if (rows != kRows * static_cast<int>(state.iterations())) state.SkipWithError("rows missing");
}

void BM_OpenSupplierWindow(benchmark::State& state) { openWindow<frmSupplier>(state); }
void BM_OpenEditWeatherWindow(benchmark::State& state) { openWindow<frmEditWeather>(state); }

// A list refilled in an open window, against the store's read of the same rows.
template <class Form>
void refill(benchmark::State& state, bool (Form::*fill)()) {
    Form form;
    auto* view = form.template findChild<QTreeView*>();
    auto* list = view->template findChild<RecordList*>();
    for (auto _ : state) {
        state.PauseTiming();
        list->clear();
        state.ResumeTiming();
        if (!(form.*fill)()) state.SkipWithError("the list was not read");
    }
    if (view->model()->rowCount() != kRows) state.SkipWithError("rows missing");
}
void BM_FillSupplierList(benchmark::State& state) { refill(state, &frmSupplier::FillSupplierList); }
void BM_FillWeatherList(benchmark::State& state) {
    refill(state, &frmEditWeather::FillWeatherList);
}

void BM_Store_LoadSuppliers(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) rows += modGlobal::objRecordStore->LoadSuppliers().rows().rowCount();
    benchmark::DoNotOptimize(rows);
}
void BM_Store_LoadWeather(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) rows += modGlobal::objRecordStore->LoadWeather().rows().rowCount();
    benchmark::DoNotOptimize(rows);
}

}  // namespace

BENCHMARK(BM_OpenSupplierWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenEditWeatherWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_LoadSuppliers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSupplierList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_LoadWeather)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillWeatherList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
    benchmark::Initialize(&argc, argv);
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::LateFixture<Fixture>::release();
    modGlobal::objRecordStore.reset();
    return 0;
}
