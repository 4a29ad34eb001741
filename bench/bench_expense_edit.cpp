// The expense edit window with 20,000 stored expenses: opening it (its load, the list
// filled, shown and painted once) within 0.5 s, and filling its list at no more than
// twice the time of reading the same rows from the record store.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "records/frmEditExpenses.h"
#include "shell/frmMain.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/WindowBench.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr int kRows = 20000;

struct Fixture {
    testsupport::ProgramFolder folder;
    std::unique_ptr<frmMain> window;

    Fixture() {
        const QStringList crops{"Wheat", "Barley", "Canola", "Oats", "Flax"};
        const auto expense = [&crops](int i) {
            QVariantList values{QStringLiteral("EID-%1").arg(i), crops[i % crops.size()],
                                QStringLiteral("Quarter %1").arg(i % 97)};
            for (int cost = 0; cost < 10; ++cost) values << (i % 1000) * 10.25 + cost;
            values << QStringLiteral("Spring work on the quarter, fuel and parts")
                   << QStringLiteral("2024-%1-%2")
                          .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                          .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            return values;
        };
        testsupport::storeRows(
            folder,
            QStringLiteral("INSERT INTO tblExpense (ExpID,Crop,FieldName,Seed,Chem,Fert,Fuel,"
                           "Labor,Maint,Repairs,Utils,Parts,Other,Notes,AddDate) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
            kRows, expense);
        window = testsupport::startMainWindow<frmMain>(folder);
    }
};

// Made after the application object and gone before it: its windows need one.
std::unique_ptr<Fixture>& fixtureInstance() {
    static std::unique_ptr<Fixture> instance;
    return instance;
}
Fixture& fixture() {
    if (!fixtureInstance()) fixtureInstance() = std::make_unique<Fixture>();
    return *fixtureInstance();
}

void closeAll(frmMain& window) { testsupport::closeRecordWindows(window); }

void BM_OpenExpenseEditWindow(benchmark::State& state) {
    frmMain& window = *fixture().window;
    for (auto _ : state) {
        auto* form = window.showRecordWindow<frmEditExpenses>();
        QApplication::processEvents();  // shown and painted
        state.PauseTiming();
        if (!form || form->findChild<QTreeWidget*>()->topLevelItemCount() != kRows)
            state.SkipWithError("the list is not complete");
        closeAll(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenExpenseEditWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadExpenses(benchmark::State& state) {
    fixture();
    std::size_t rows = 0;
    for (auto _ : state) rows += modGlobal::objRecordStore->LoadExpenses()->rowCount();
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
        form->FillExpenseList();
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
    fixtureInstance().reset();
    modGlobal::objRecordStore.reset();
    return 0;
}
