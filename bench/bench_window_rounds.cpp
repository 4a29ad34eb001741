// Every window and report of the menus opened and closed again, round after round, as a
// user keeps the program open all day: 300 records of each kind listed, each window opened
// by its menu item of the main window, shown and painted (a report to its first page), then
// closed by its sub-window and let go. Each window twice: plain, and with a screen reader's
// walk of it while open (every accessible object's name, value, description, state and
// place, and every cell of a list with its column's heading). After a warm-up (Qt's font,
// glyph and style caches fill), the heap in use after each round, the allocator's unused
// memory given back.
// Budget: the heap grows by at most 2 KB a round, the slope of the heap over the rounds.
// The resident memory's slope is reported beside it.
// The application is set up as the program sets it up (modMain::setUpApplication).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/Painter.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr int kRecords = 300;
constexpr int kWarmUpRounds = 8;
constexpr int kRounds = 30;
constexpr double kKilobytesPerRoundBudget = 2.0;

struct MenuWindow {
    const char* name;      // as the verdicts name it
    const char* menuItem;  // the main window's item that opens it
    bool report;           // open once its first page is painted
};

const std::vector<MenuWindow> kWindows{
    {"AddSeedChem", "mnuFileSeedChemicals", false},
    {"AddExpenses", "mnuFileAddExpenses", false},
    {"Supplier (Add)", "mnuFileSuppliers", false},
    {"AddWeather", "mnuFileAddWeather", false},
    {"EditSeedChem", "mnuUtilsEditSeedChemFert", false},
    {"EditExpenses", "mnuUtilsEditExpenses", false},
    {"Supplier (Edit)", "mnuUtilsSuppliers", false},
    {"EditWeather", "mnuUtilsEditWeather", false},
    {"EditOwner", "mnuUtilsEditFarmProfile", false},
    {"rptSeedPlant", "mnuReportsSeed", true},
    {"rptSeedByCrop", "mnuReportsSeedByCrop", true},
    {"rptChem", "mnuReportsChemical", true},
    {"rptChemByCrop", "mnuReportsChemByCrop", true},
    {"rptFert", "mnuReportsFertilizer", true},
    {"rptFertByCrop", "mnuReportsFertByCrop", true},
    {"rptExpenses", "mnuReportsExpenses", true},
    {"rptExpByCrop", "mnuReportsExpensesByCrop", true},
    {"rptSuppliers", "mnuReportsSupplierList", true},
    {"rptAddressBook", "mnuReportsSuppliersTelephoneList", true},
    {"rptWeather", "mnuReportsWeatherDiary", true},
};

// The main window over 300 records of every kind and an owner profile, as after start-up.
struct Fixture {
    testsupport::ProgramFolder folder;
    testsupport::ScriptedMessages messages;
    std::unique_ptr<frmMain> window;

    Fixture() {
        // The field records' supplier is the first of the suppliers.
        testsupport::storeFieldRecords(folder, kRecords);
        testsupport::storeRows(folder, testsupport::kSupplierInsert, kRecords - 1,
                               [](int i) { return testsupport::supplierValues(i + 1); });
        testsupport::storeRows(folder, testsupport::kExpenseInsert, kRecords,
                               testsupport::expenseValues);
        testsupport::storeRows(folder, testsupport::kWeatherInsert, kRecords,
                               testsupport::weatherValues);
        folder.query(
            QStringLiteral("INSERT INTO tblOwner (OwnerID,LName,FName,Address,City,State,Zip,"
                           "Email,FarmName,AddDate) VALUES ('F-1','Lee','Ann','1 Elevator Road',"
                           "'Minot','ND','58701','ann@example.org','Lee Acres',"
                           "'2026-04-15 08:00:00');"));
        window = testsupport::startMainWindow<frmMain>(folder);
        window->resize(1280, 900);
        QCoreApplication::processEvents();
    }
};

// What a screen reader reads of one accessible object.
void read(QAccessibleInterface* accessible) {
    for (const QAccessible::Text text :
         {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        benchmark::DoNotOptimize(accessible->text(text));
    benchmark::DoNotOptimize(accessible->state());
    benchmark::DoNotOptimize(accessible->rect());
}

// Reads `accessible` and everything within it: a list or table by each of its cells.
void walk(QAccessibleInterface* accessible) {
    if (!accessible || !accessible->isValid()) return;
    read(accessible);
    if (QAccessibleTableInterface* table = accessible->tableInterface()) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                if (!cell) continue;
                read(cell);
                // Its column's heading, as a reader says it on moving to another column.
                if (QAccessibleTableCellInterface* place = cell->tableCellInterface()) {
                    for (QAccessibleInterface* heading : place->columnHeaderCells()) read(heading);
                }
            }
        }
        return;
    }
    for (int i = 0; i < accessible->childCount(); ++i) walk(accessible->child(i));
}

// Opens the window by its menu item, shown and painted; gives its sub-window, or null.
QMdiSubWindow* open(frmMain& window, const MenuWindow& which) {
    auto* item = window.findChild<QAction*>(QString::fromLatin1(which.menuItem));
    if (!item) return nullptr;
    const long long painted = report::paintedPageCount();
    item->trigger();
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents();
    } while (which.report && report::paintedPageCount() == painted && waited.elapsed() < 60000);
    return window.mdiArea()->activeSubWindow();
}

// The heap in use, with everything closed let go and the allocator's unused memory given
// back.
double heapBytes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks);
}

// The least-squares slope of `values` over their index.
double slope(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double x = static_cast<double>(i);
        sumX += x;
        sumY += values[i];
        sumXY += x * values[i];
        sumXX += x * x;
    }
    const double spread = n * sumXX - sumX * sumX;
    return spread > 0 ? (n * sumXY - sumX * sumY) / spread : 0;
}

// One round: the window opened, walked by the screen reader if there is one, and closed.
// False when it did not open, or did not close.
bool openAndClose(frmMain& window, const MenuWindow& which, bool reader) {
    QMdiSubWindow* sub = open(window, which);
    if (!sub) return false;
    if (reader) walk(QAccessible::queryAccessibleInterface(sub));
    testsupport::closeRecordWindows(window);
    return window.mdiArea()->subWindowList().isEmpty();
}

// The main window, once every window has been opened and closed a few times: what Qt
// makes once for the program's first windows (fonts, glyphs, the style's pieces) is made.
Fixture& fixture() {
    static bool warm = false;
    Fixture& made = testsupport::LateFixture<Fixture>::get();
    for (int round = 0; !warm && round < 3; ++round) {
        for (const MenuWindow& which : kWindows) openAndClose(*made.window, which, false);
    }
    warm = true;
    return made;
}

void rounds(benchmark::State& state, const MenuWindow& which, bool reader) {
    const std::string what =
        std::string(which.name) + (reader ? ", with a screen reader" : "") + ", opened and closed";
    frmMain& window = *fixture().window;
    testsupport::closeRecordWindows(window);
    // A screen reader, once there, stays for the rest of the run: the plain rounds go first.
    if (reader) QAccessible::setActive(true);
    const auto failed = [&] {
        state.SkipWithError("the window did not open or close");
        testsupport::budgets().notMeasured(what);
    };
    for (int i = 0; i < kWarmUpRounds; ++i) {
        if (!openAndClose(window, which, reader)) return failed();
    }
    std::vector<double> heap, resident;
    heap.reserve(kRounds + 1);
    resident.reserve(kRounds + 1);
    heap.push_back(heapBytes());
    resident.push_back(static_cast<double>(testsupport::residentBytes()));
    for (auto _ : state) {
        if (!openAndClose(window, which, reader)) return failed();
        state.PauseTiming();
        heap.push_back(heapBytes());
        resident.push_back(static_cast<double>(testsupport::residentBytes()));
        state.ResumeTiming();
    }
    const double heapKilobytes = slope(heap) / 1024.0;
    const double residentKilobytes = slope(resident) / 1024.0;
    state.counters["heap_KB_per_round"] = heapKilobytes;
    state.counters["resident_KB_per_round"] = residentKilobytes;
    char detail[200];
    std::snprintf(detail, sizeof detail,
                  "%.2f KB a round (budget %.0f KB; %d rounds after %d, heap %.0f to %.0f KB; "
                  "resident %+.1f KB a round)",
                  heapKilobytes, kKilobytesPerRoundBudget, kRounds, kWarmUpRounds,
                  heap.front() / 1024.0, heap.back() / 1024.0, residentKilobytes);
    testsupport::budgets().check(what, heapKilobytes, kKilobytesPerRoundBudget, detail);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modMain::setUpApplication();
    benchmark::Initialize(&argc, argv);
    for (const bool reader : {false, true}) {
        for (const MenuWindow& which : kWindows)
            benchmark::RegisterBenchmark(
                (std::string("BM_Rounds/") + (reader ? "Reader/" : "Plain/") + which.menuItem)
                    .c_str(),
                [&which, reader](benchmark::State& state) { rounds(state, which, reader); })
                ->Iterations(kRounds)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    testsupport::LateFixture<Fixture>::release();
    modGlobal::dataReport.reset();
    modGlobal::cnReport.reset();
    modGlobal::objRecordStore.reset();
    return testsupport::budgets().exitCode();
}
