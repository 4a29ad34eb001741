// The report windows as the user meets them: from the Reports menu command (the handler
// its menu item calls) to the first page painted in the shown window, headless, for the
// seeding list and the weather diary over 20,000 and 40,000 stored records, beside the
// bare read of the same rows (the report's query through the database layer) in the same
// run; then the resident memory with the 20,000-row seeding report open, and its Save as
// PDF: time and peak memory.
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
#include <string>

#include "platform/db/Connection.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "shell/frmMain.h"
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

void openWindow(benchmark::State& state, const ReportCase& which) {
    Fixture& fixture = Fixture::with(static_cast<int>(state.range(0)));
    fixture.closeReports();
    int pages = 0;
    for (auto _ : state) {
        reports::ReportWindow* shown = openReport(fixture, which);
        state.PauseTiming();
        if (!shown) {
            state.SkipWithError("no page painted");
            break;
        }
        pages = shown->document().pageCount();
        fixture.closeReports();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
}

// The same rows read by the report's query through the database layer, nothing else.
void bareRead(benchmark::State& state, const ReportCase& which) {
    Fixture& fixture = Fixture::with(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto connection = fixture.folder().connection(db::OpenMode::ReadOnly);
        connection->open();
        const auto read = connection->execute(reports::DataEnvironment::commandText(which.command));
        connection->close();
        if (!read) {
            state.SkipWithError("the read failed");
            break;
        }
        rows = read->rowCount();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_OpenReport_Seeding(benchmark::State& state) { openWindow(state, kSeeding); }
void BM_BareRead_Seeding(benchmark::State& state) { bareRead(state, kSeeding); }
void BM_OpenReport_Weather(benchmark::State& state) { openWindow(state, kWeather); }
void BM_BareRead_Weather(benchmark::State& state) { bareRead(state, kWeather); }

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
MemoryFigures& memoryFigures() {
    static MemoryFigures figures;
    return figures;
}

// The 20,000-row seeding report opened once, then saved as a PDF file.
void BM_SeedingReportMemoryAndPdf(benchmark::State& state) {
    Fixture& fixture = Fixture::with(20000);
    fixture.closeReports();
    MemoryFigures& figures = memoryFigures();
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
        if (!written) state.SkipWithError("the PDF was not written");
        fixture.closeReports();
        state.ResumeTiming();
    }
    state.counters["pages"] = figures.pages;
    state.counters["open_MB_above_main"] = figures.reportOpen - figures.mainWindow;
    state.counters["pdf_peak_MB_above_open"] = figures.pdfPeak - figures.reportOpen;
}

// Prints each report's budget figures once both sizes have run.
class BudgetReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            m_seconds[run.run_name.function_name][run.run_name.args] =
                run.GetAdjustedRealTime() / 1e3;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"Seeding", "Weather"}) {
            const auto& window = m_seconds[std::string("BM_OpenReport_") + name];
            const auto& read = m_seconds[std::string("BM_BareRead_") + name];
            for (const char* rows : {"20000", "40000"}) {
                if (!window.count(rows) || !read.count(rows)) continue;
                const double budget = 2 * read.at(rows) + 0.1;
                std::printf("%s, %s rows: window %.0f ms, bare read %.0f ms, budget %.0f ms: %s\n",
                            name, rows, window.at(rows) * 1e3, read.at(rows) * 1e3, budget * 1e3,
                            window.at(rows) <= budget ? "within" : "OVER");
            }
            if (window.count("20000") && window.count("40000")) {
                const double ratio = window.at("40000") / window.at("20000");
                std::printf("%s, 40,000 against 20,000 rows: %.2fx (budget 2.2x): %s\n", name,
                            ratio, ratio <= 2.2 ? "within" : "OVER");
            }
        }
        const MemoryFigures& m = memoryFigures();
        if (m.pages > 0) {
            const double open = m.reportOpen - m.mainWindow;
            const double pdf = m.pdfPeak - m.reportOpen;
            std::printf(
                "Seeding, 20,000 rows, %d pages: main window %.0f MB, report open %.0f MB "
                "(+%.1f MB, budget 60): %s\n",
                m.pages, m.mainWindow, m.reportOpen, open, open <= 60 ? "within" : "OVER");
            std::printf(
                "Save as PDF: %.2f s, peak %.0f MB (+%.1f MB above the open window, "
                "budget 60): %s\n",
                m.pdfSeconds, m.pdfPeak, pdf, pdf <= 60 ? "within" : "OVER");
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> m_seconds;
};

}  // namespace

// The memory first, in a process that has opened no report yet.
BENCHMARK(BM_SeedingReportMemoryAndPdf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReport_Seeding)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Seeding)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReport_Weather)->Arg(20000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Weather)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReport_Seeding)->Arg(40000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Seeding)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenReport_Weather)->Arg(40000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRead_Weather)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Fixture::end();
    return 0;
}
