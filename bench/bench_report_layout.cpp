// Laying out reports of 20,000 and of 40,000 rows through the banded engine, with the
// seeding list and the seeding list by crop as they print. LayOut makes the page model;
// LayOutAndFormat also makes every text of every page, as printing the whole report does;
// ReadAndLayOut runs the report's command on a database of that many records first, as
// the Reports menu does. Budgets of the layout: 20,000 rows in under 1 s; 40,000 rows in
// at most 2.2 times as long.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/db/Connection.h"
#include "platform/report/Engine.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "tests/support/ProgramFolder.h"
#include "windowkit/modGlobal.h"

namespace {

using namespace report;

// Rows as tblSeed holds them, spread over 50 crops.
db::ResultSet seedRows(int count) {
    // The columns follow tblSeed's order, and each row appends one cell per column in that same
    // order, so the flat cell vector lines up with them row by row.
    const QStringList columns{
        "ID",           "SeedID",     "FieldName",   "SeedType",       "SeedNumber",
        "Manufacturer", "Supplier",   "SeedAmount",  "SeedAmountType", "SeedCost",
        "FieldCrop",    "Applicator", "RatePerAcre", "RatePerAcreQty", "AcresCovered",
        "Notes",        "AppDate",    "AddDate",     "ModDate"};
    std::vector<QVariant> cells;
    // Nineteen cells per row are reserved up front, so the vector never reallocates while it
    // fills: 760,000 cells for 40,000 rows.
    cells.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(columns.size()));
    for (int i = 1; i <= count; ++i) {
        cells.emplace_back(qlonglong(i));
        cells.emplace_back(QStringLiteral("SID-%1").arg(i));
        cells.emplace_back(QStringLiteral("North quarter %1").arg(i % 40));
        cells.emplace_back(QStringLiteral("Hybrid"));
        cells.emplace_back(QStringLiteral("P%1").arg(1000 + i % 97));
        cells.emplace_back(QStringLiteral("Prairie Seeds"));
        cells.emplace_back(QStringLiteral("S-1"));
        cells.emplace_back(qlonglong(40 + i % 9));
        cells.emplace_back(QStringLiteral("Bags"));
        cells.emplace_back(1234.5 + i % 100);
        // i % 50 spreads rows over the 50 crops; rows 7 and 57 both land in "Crop 7", so each crop
        // holds count/50 rows, 400 at 20,000.
        cells.emplace_back(QStringLiteral("Crop %1").arg(i % 50));
        cells.emplace_back(QStringLiteral("Planter"));
        cells.emplace_back(2.5);
        cells.emplace_back(QStringLiteral("Bags"));
        cells.emplace_back(qlonglong(160));
        cells.emplace_back(QString());
        // The day cycles from 1 to 28, padded to two digits: row 27 gives day 28, and row 28 gives
        // day 01.
        cells.emplace_back(QStringLiteral("2026-04-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        cells.emplace_back(QStringLiteral("2026-04-01 08:00:00"));
        // ModDate is a null QVariant, while Notes is an empty string.
        cells.emplace_back(QVariant());
    }
    return db::ResultSet(columns, std::move(cells));
}

// The seeding list takes the rows as they come; any other report gets them grouped by FieldCrop,
// using the crop's text as the group key.
Data dataFor(reports::Report report, int rows) {
    if (report == reports::Report::rptSeedPlant) return Data(seedRows(rows));
    return Data::groupedBy(seedRows(rows), QStringLiteral("FieldCrop"),
                           [](const QVariant& crop) { return crop.toString(); });
}

void run(benchmark::State& state, reports::Report report, bool format) {
    const Layout layout = reports::reportLayout(report, QStringLiteral("Long Furrow Farm"),
                                                QStringLiteral("https://www.example.org/"));
    // The data is built once, before the timing loop, so only layOut and the optional text
    // formatting are timed.
    const Data data = dataFor(report, static_cast<int>(state.range(0)));
    std::size_t characters = 0;
    int pages = 0;
    for (auto _ : state) {
        const Document document = layOut(layout, data, Options{QDate(2026, 5, 1)});
        pages = document.pageCount();
        // Formatting sums the length of every text on every page, which makes each text be
        // produced; the total only feeds DoNotOptimize after the loop.
        if (format) {
            for (const Page& page : document.pages) {
                for (const TextItem& item : page.texts) characters += document.text(item).size();
            }
        }
        // Keeps the document's construction from being dropped when no text is formatted.
        benchmark::DoNotOptimize(document.pages.data());
    }
    benchmark::DoNotOptimize(characters);
    // The counter holds the page count of the last iteration only.
    state.counters["pages"] = pages;
}

void BM_LayOut_rptSeedPlant(benchmark::State& state) {
    run(state, reports::Report::rptSeedPlant, false);
}
void BM_LayOutAndFormat_rptSeedPlant(benchmark::State& state) {
    run(state, reports::Report::rptSeedPlant, true);
}
void BM_LayOutAndFormat_rptSeedByCrop(benchmark::State& state) {
    run(state, reports::Report::rptSeedByCrop, true);
}

// A program folder whose database holds `rows` seeding records, made once per size.
const testsupport::ProgramFolder& folderWith(int rows) {
    // The folders live for the whole process, keyed by row count, so each size's database is
    // filled once and then reused by every later benchmark and repetition.
    static std::map<int, std::unique_ptr<testsupport::ProgramFolder>> folders;
    // The first request for a size inserts an empty pointer, and that empty pointer is what marks
    // the folder as not yet made.
    auto& folder = folders[rows];
    if (folder) return *folder;
    folder = std::make_unique<testsupport::ProgramFolder>();
    db::Connection connection(folder->databasePath(), folder->password());
    connection.open();
    // All inserts go into one transaction, committed once after the last row.
    connection.begin();
    // The values mirror seedRows, so both paths see the same crops, amounts and days; ID, Notes,
    // AddDate and ModDate are left to the table.
    for (int i = 1; i <= rows; ++i) {
        connection.execute(
            QStringLiteral("INSERT INTO tblSeed (SeedID, FieldName, SeedType, SeedNumber, "
                           "Manufacturer, Supplier, SeedAmount, SeedAmountType, SeedCost, "
                           "FieldCrop, Applicator, RatePerAcre, RatePerAcreQty, AcresCovered, "
                           "AppDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);"),
            {QStringLiteral("SID-%1").arg(i), QStringLiteral("North quarter %1").arg(i % 40),
             QStringLiteral("Hybrid"), QStringLiteral("P%1").arg(1000 + i % 97),
             QStringLiteral("Prairie Seeds"), QStringLiteral("S-1"), 40 + i % 9,
             QStringLiteral("Bags"), 1234.5 + i % 100, QStringLiteral("Crop %1").arg(i % 50),
             QStringLiteral("Planter"), 2.5, QStringLiteral("Bags"), 160,
             QStringLiteral("2026-04-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0'))});
    }
    connection.commit();
    return *folder;
}

void readAndLayOut(benchmark::State& state, reports::Report report) {
    // Points the program at this size's folder and drops any data report left from before, so the
    // first run reads this database.
    modGlobal::programFolder() = folderWith(static_cast<int>(state.range(0))).path();
    modGlobal::dataReport.reset();
    const Layout layout = reports::reportLayout(report, QStringLiteral("Long Furrow Farm"),
                                                QStringLiteral("https://www.example.org/"));
    int pages = 0;
    for (auto _ : state) {
        platform::Error error;
        // The command runs inside the loop, so every iteration reads the database again before
        // laying out; a failure ends the benchmark with an error.
        if (!reports::dataReport().run(reports::commandOf(report), error)) {
            state.SkipWithError("the command failed");
            break;
        }
        const Document document =
            layOut(layout, reports::dataReport().result(reports::commandOf(report)).data(),
                   Options{QDate(2026, 5, 1)});
        pages = document.pageCount();
    }
    // Reset again after the loop so the next benchmark, which may use another size, starts without
    // this folder's data report.
    modGlobal::dataReport.reset();
    state.counters["pages"] = pages;
}

void BM_ReadAndLayOut_rptSeedPlant(benchmark::State& state) {
    readAndLayOut(state, reports::Report::rptSeedPlant);
}
void BM_ReadAndLayOut_rptSeedByCrop(benchmark::State& state) {
    readAndLayOut(state, reports::Report::rptSeedByCrop);
}

// Prints each benchmark's budget figures once both sizes have run, from the fastest
// repetition of each: the one least disturbed by the rest of the machine.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The console lines are printed first; then each plain iteration run is recorded by function
    // name and argument, and aggregate runs are skipped.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            // Every benchmark here reports in milliseconds, so dividing by 1e3 gives seconds.
            const double seconds = run.GetAdjustedRealTime() / 1e3;
            const std::string name = run.run_name.function_name;
            // emplace leaves an existing entry untouched; in that case the smaller time is kept,
            // so over repetitions the fastest remains.
            const auto [found, added] = m_seconds[name].emplace(run.run_name.args, seconds);
            if (!added) found->second = std::min(found->second, seconds);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, sizes] : m_seconds) {
            // Arguments are looked up by their text; a function lacking either size prints
            // nothing.
            const auto small = sizes.find("20000");
            const auto large = sizes.find("40000");
            if (small == sizes.end() || large == sizes.end()) continue;
            // The budget is the layout's; reading the database is the database layer's.
            const bool budgeted = name.rfind("BM_LayOut", 0) == 0;
            std::printf("%s: 20,000 rows %.1f ms%s; 40,000 rows %.1f ms, %.2fx%s\n", name.c_str(),
                        small->second * 1e3, budgeted ? " (budget 1 s)" : "", large->second * 1e3,
                        large->second / small->second,
                        budgeted ? " (budget 2.2x)" : " (with the read)");
        }
    }

  private:
    // Maps function name to argument text to the fastest time in seconds.
    std::map<std::string, std::map<std::string, double>> m_seconds;
};

}  // namespace

// Each benchmark runs at both sizes, since the reporter only prints a function that has both.
BENCHMARK(BM_LayOut_rptSeedPlant)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutAndFormat_rptSeedPlant)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutAndFormat_rptSeedByCrop)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndLayOut_rptSeedPlant)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndLayOut_rptSeedByCrop)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before any benchmark runs.
    QApplication app(argc, argv);
    // Initialize runs after QApplication has been given argc and argv.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Results go through RatioReporter, which adds the budget lines after the console output.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Returns 0 whatever the timings; the budgets are printed, not enforced.
    return 0;
}
