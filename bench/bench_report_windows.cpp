// The report windows as the user meets them: from the Reports menu command (the handler
// its menu item calls) to the first page painted in the shown window, headless, for the
// seeding list and the weather diary over 20,000 and 40,000 stored records, beside the
// bare read of the same rows (the report's query through the database layer), the window
// and its read timed in turn, and the two sizes in turn; then the resident memory with the
// 20,000-row seeding report open, and its Save as PDF: time and peak memory.
//
// Budgets: a window in at most 2x its bare read plus 0.1 s; 40,000 rows in at most 2.2x
// the time of 20,000; an open report at most 60 MB above the main window; saving it as a
// PDF at most 60 MB above the open window at its peak.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/modGlobal.h"

namespace {

using reports::Command;
using reports::Report;

struct ReportCase {
    Report report;
    Command command;
    const char* menuItem;
};
const ReportCase kSeeding{Report::rptSeedPlant, Command::cmdSeed, "mnuReportsSeed"};
const ReportCase kWeather{Report::rptWeather, Command::cmdWeather, "mnuReportsWeatherDiary"};

// A program folder whose database holds `rows` seeding and `rows` weather records.
void storeRecords(const testsupport::ProgramFolder& folder, int rows) {
    testsupport::storeRows(
        folder,
        QStringLiteral("INSERT INTO tblSeed (SeedID, FieldName, SeedType, SeedNumber, "
                       "Manufacturer, Supplier, SeedAmount, SeedAmountType, SeedCost, "
                       "FieldCrop, Applicator, RatePerAcre, RatePerAcreQty, AcresCovered, "
                       "AppDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
        rows, [](int i) -> QVariantList {
            return {QStringLiteral("SID-%1").arg(i),
                    QStringLiteral("North quarter %1").arg(i % 40),
                    QStringLiteral("Hybrid"),
                    QStringLiteral("P%1").arg(1000 + i % 97),
                    QStringLiteral("Prairie Seeds"),
                    QStringLiteral("S-1"),
                    40 + i % 9,
                    QStringLiteral("Bags"),
                    1234.5 + i % 100,
                    QStringLiteral("Crop %1").arg(i % 50),
                    QStringLiteral("Planter"),
                    2.5,
                    QStringLiteral("Bags"),
                    160,
                    QStringLiteral("2026-04-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))};
        });
    testsupport::storeRows(folder, testsupport::kWeatherInsert, rows, testsupport::weatherValues);
}

// The main window over a database of a given size, as after start-up: shown and painted,
// the database key derived. One at a time; the folders are made once per size.
class Fixture {
  public:
    static Fixture& with(int rows) {
        static std::map<int, std::unique_ptr<testsupport::ProgramFolder>> folders;
        auto& folder = folders[rows];
        if (!folder) {
            folder = std::make_unique<testsupport::ProgramFolder>();
            storeRecords(*folder, rows);
        }
        auto& current = instance();
        if (!current || current->m_rows != rows) {
            current.reset();
            current.reset(new Fixture(*folder, rows));
        }
        return *current;
    }
    static void end() { instance().reset(); }

    ~Fixture() {
        m_window.reset();
        modGlobal::dataReport.reset();
        modGlobal::cnReport.reset();
        modGlobal::objRecordStore.reset();
    }

    frmMain& window() { return *m_window; }
    const testsupport::ProgramFolder& folder() const { return m_folder; }

    void closeReports() {
        testsupport::closeRecordWindows(*m_window);
        for (int command = 0; command < reports::kCommandCount; ++command)
            reports::dataReport().result(Command(command)).close();
    }

  private:
    Fixture(const testsupport::ProgramFolder& folder, int rows) : m_folder(folder), m_rows(rows) {
        m_window = testsupport::startMainWindow<frmMain>(folder);
        m_window->resize(1280, 900);
        QCoreApplication::processEvents();
    }
    static std::unique_ptr<Fixture>& instance() {
        static std::unique_ptr<Fixture> made;
        return made;
    }

    const testsupport::ProgramFolder& m_folder;
    int m_rows;
    testsupport::ScriptedMessages m_messages;
    std::unique_ptr<frmMain> m_window;
};

// Chooses the report's menu item and waits for the first page painted in its window.
reports::ReportWindow* openReport(Fixture& fixture, const ReportCase& which) {
    const long long painted = report::paintedPageCount();
    auto* item = fixture.window().findChild<QAction*>(QString::fromLatin1(which.menuItem));
    if (!item) return nullptr;
    item->trigger();
    QElapsedTimer waited;
    waited.start();
    while (report::paintedPageCount() == painted) {
        if (waited.elapsed() > 60000) return nullptr;
        QCoreApplication::processEvents();
    }
    for (QMdiSubWindow* sub : fixture.window().mdiArea()->subWindowList()) {
        if (auto* shown = qobject_cast<reports::ReportWindow*>(sub->widget())) return shown;
    }
    return nullptr;
}

// The same rows read by the report's query through the database layer, nothing else.
bool bareRead(const Fixture& fixture, const ReportCase& which) {
    const auto connection = fixture.folder().connection(db::OpenMode::ReadOnly);
    connection->open();
    const auto read = connection->execute(reports::DataEnvironment::commandText(which.command));
    connection->close();
    return read.has_value();
}

constexpr int kSmall = 20000;
constexpr int kLarge = 40000;

// What each report's benchmark found, once it has run: at each size its window beside the
// bare read, and its window over the large file beside the small one.
struct ReportTimes {
    std::map<int, testsupport::PairedTimes> windowAndRead;
    testsupport::PairedTimes largeAndSmall;
};
std::map<std::string, ReportTimes>& reportTimes() {
    static std::map<std::string, ReportTimes> all;
    return all;
}

// Each iteration opens the report's window over both sizes, and reads its rows bare beside
// each; what comes first in one iteration comes second in the next.
void openWindows(benchmark::State& state, const std::string& name, const ReportCase& which) {
    ReportTimes& times = reportTimes()[name];
    times = {};
    bool smallFirst = true;
    int pages = 0;
    for (auto _ : state) {
        std::map<int, double> windowSeconds;
        for (const int rows :
             smallFirst ? std::vector{kSmall, kLarge} : std::vector{kLarge, kSmall}) {
            Fixture& fixture = Fixture::with(rows);
            fixture.closeReports();
            double seconds[2] = {0, 0};  // the window, the bare read
            for (int turn = 0; turn < 2; ++turn) {
                const bool window = (turn == 0) == smallFirst;
                const testsupport::BenchClock::time_point start = testsupport::BenchClock::now();
                reports::ReportWindow* shown = window ? openReport(fixture, which) : nullptr;
                const bool ran = window ? shown != nullptr : bareRead(fixture, which);
                seconds[window ? 0 : 1] = testsupport::secondsSince(start);
                if (!ran) {
                    state.SkipWithError(window ? "no page painted" : "the read failed");
                    times = {};
                    return;
                }
                if (shown && rows == kSmall) pages = shown->document().pageCount();
                fixture.closeReports();
            }
            times.windowAndRead[rows].add(seconds[0], seconds[1]);
            windowSeconds[rows] = seconds[0];
        }
        smallFirst = !smallFirst;
        state.SetIterationTime(windowSeconds[kSmall] + windowSeconds[kLarge]);
        times.largeAndSmall.add(windowSeconds[kLarge], windowSeconds[kSmall]);
    }
    state.counters["pages_20000"] = pages;
}

void BM_OpenReports_Seeding(benchmark::State& state) { openWindows(state, "Seeding", kSeeding); }
void BM_OpenReports_Weather(benchmark::State& state) { openWindows(state, "Weather", kWeather); }

// Resident memory, with what the allocator keeps but does not use given back first.
double residentMegabytes() {
    malloc_trim(0);
    return static_cast<double>(testsupport::residentBytes()) / 1048576.0;
}

// The highest resident memory since the last reset (VmHWM), and its reset.
void resetPeak() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}
double peakMegabytes() {
    double peak = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long kilobytes = 0;
            if (std::sscanf(line, "VmHWM: %ld kB", &kilobytes) == 1) peak = kilobytes / 1024.0;
        }
        std::fclose(status);
    }
    return peak;
}

struct MemoryFigures {
    double mainWindow = 0, reportOpen = 0, pdfPeak = 0, pdfSeconds = 0;
    int pages = 0;
};
std::optional<MemoryFigures>& memoryFigures() {
    static std::optional<MemoryFigures> figures;
    return figures;
}

// The 20,000-row seeding report opened once, then saved as a PDF file.
void BM_SeedingReportMemoryAndPdf(benchmark::State& state) {
    Fixture& fixture = Fixture::with(kSmall);
    fixture.closeReports();
    MemoryFigures& figures = memoryFigures().emplace();
    for (auto _ : state) {
        state.PauseTiming();
        figures.mainWindow = residentMegabytes();
        reports::ReportWindow* shown = openReport(fixture, kSeeding);
        if (!shown) {
            state.SkipWithError("no page painted");
            break;
        }
        figures.reportOpen = residentMegabytes();
        figures.pages = shown->document().pageCount();
        QTemporaryDir out;
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        const bool written =
            report::writePdf(shown->document(), out.filePath(QStringLiteral("seeding.pdf")));
        state.PauseTiming();
        figures.pdfSeconds = timer.nsecsElapsed() / 1e9;
        figures.pdfPeak = peakMegabytes();
        if (!written) {
            state.SkipWithError("the PDF was not written");
            figures.pages = 0;
        }
        fixture.closeReports();
        state.ResumeTiming();
    }
    state.counters["pages"] = figures.pages;
    state.counters["open_MB_above_main"] = figures.reportOpen - figures.mainWindow;
    state.counters["pdf_peak_MB_above_open"] = figures.pdfPeak - figures.reportOpen;
}

// Every budget's verdict, of the benchmarks that ran.
void reportBudgets() {
    testsupport::Budgets& budgets = testsupport::budgets();
    for (const auto& [name, times] : reportTimes()) {
        for (const int rows : {kSmall, kLarge}) {
            const std::string what = name + ", " + testsupport::countShown(rows) + " rows";
            const auto found = times.windowAndRead.find(rows);
            if (found == times.windowAndRead.end()) {
                budgets.notMeasured(what);
                continue;
            }
            // At most twice the bare read, with 0.1 s over: the window less 0.1 s against
            // the read.
            budgets.checkRatio(what, found->second, 2.0, "window", "bare read", 0.1);
        }
        budgets.checkRatio(name + ", 40,000 against 20,000 rows", times.largeAndSmall, 2.2,
                           "40,000 rows", "20,000 rows");
    }
    if (const std::optional<MemoryFigures>& m = memoryFigures()) {
        if (m->pages == 0) {
            budgets.notMeasured("Seeding, 20,000 rows, the open report's memory");
            budgets.notMeasured("Seeding, Save as PDF, its memory");
            return;
        }
        const double open = m->reportOpen - m->mainWindow;
        const double pdf = m->pdfPeak - m->reportOpen;
        char detail[160];
        std::snprintf(detail, sizeof detail,
                      "%d pages, main window %.0f MB, report open %.0f MB: +%.1f MB (budget 60 MB)",
                      m->pages, m->mainWindow, m->reportOpen, open);
        budgets.check("Seeding, 20,000 rows, the open report's memory", open, 60, detail);
        std::snprintf(detail, sizeof detail,
                      "%.2f s, peak %.0f MB: +%.1f MB above the open window (budget 60 MB)",
                      m->pdfSeconds, m->pdfPeak, pdf);
        budgets.check("Seeding, Save as PDF, its memory", pdf, 60, detail);
    }
}

}  // namespace

// The memory first, in a process that has opened no report yet.
BENCHMARK(BM_SeedingReportMemoryAndPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReports_Seeding)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReports_Weather)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    modMain::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Fixture::end();
    reportBudgets();
    return testsupport::budgets().exitCode();
}
