// Laying out a report of 20,000 and of 40,000 rows through the banded engine: a list of
// thirteen ruled columns, one row per record, as the seeding list prints it. LayOut makes
// the page model; LayOutAndFormat also makes every text of every page, as printing the
// whole report does. Budgets: 20,000 rows in under 1 s; 40,000 rows in at most 2.2 times
// as long.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/report/Engine.h"

namespace {

using namespace report;

const int kEdges[] = {144,  864,  3312, 4608,  5616,  6336,  7200,
                      8064, 8784, 9504, 10224, 12096, 13536, 14400};
const char* const kFields[] = {"SeedID",      "FieldName",      "FieldCrop",  "SeedNumber",
                               "SeedAmount",  "SeedAmountType", "SeedCost",   "AcresCovered",
                               "RatePerAcre", "RatePerAcreQty", "Applicator", "Manufacturer",
                               "AppDate"};

Layout listLayout() {
    Layout layout;
    layout.name = QStringLiteral("rptBench");
    layout.width = 14595;
    layout.orientation = Orientation::Landscape;
    layout.margins = {1000, 400, 500, 500};
    layout.title = QStringLiteral("Long Furrow Farm");
    layout.pageHeader = {QStringLiteral("Section2"), 2175, false, PageBreak::None, {}};
    layout.pageHeader.controls = {
        label("Label1", "%i", 1455, 0, 11685, 420).centred().withFont(boldFont(14.25)),
        label("Label8", "%d", 12960, 1152, 1440, 300).rightAligned()};
    layout.detail = {QStringLiteral("Section1"), 450, true, PageBreak::None, {}};
    for (int c = 0; c < 13; ++c) {
        Control box = textBox(QStringLiteral("txt%1").arg(c), QString::fromLatin1(kFields[c]),
                              kEdges[c], 144, kEdges[c + 1] - kEdges[c], 285)
                          .centred();
        if (c == 6) box.rightAligned().formatted(Format::Currency);
        if (c == 7) box.rightAligned().formatted(Format::WholeNumber);
        if (c == 8) box.rightAligned().formatted(Format::TwoDecimals);
        if (c == 12) box.formatted(Format::Date);
        layout.detail.controls.push_back(box);
    }
    for (int e = 0; e < 14; ++e)
        layout.detail.controls.push_back(
            line(QStringLiteral("Line%1").arg(19 + e), kEdges[e], 0, 0, 435));
    layout.detail.controls.push_back(line("Line33", 144, 432, 14250, 0));
    layout.pageFooter = {QStringLiteral("Section3"), 435, false, PageBreak::After, {}};
    layout.pageFooter.controls = {label("Label3", "Page", 144, 144, 432, 288),
                                  label("Label4", "%p", 576, 144, 288, 288).centred(),
                                  label("Label5", "of", 864, 144, 288, 285).centred(),
                                  label("Label6", "%P", 1152, 144, 432, 288),
                                  label("Label7", "Furrowmark", 5641, 144, 3312, 288).centred(),
                                  line("Line3", 144, 432, 14250, 0)};
    return layout;
}

db::ResultSet seedRows(int count) {
    QStringList columns;
    for (const char* field : kFields) columns << QString::fromLatin1(field);
    std::vector<QVariant> cells;
    cells.reserve(static_cast<std::size_t>(count) * 13);
    for (int i = 1; i <= count; ++i) {
        cells.emplace_back(QStringLiteral("SID-%1").arg(i));
        cells.emplace_back(QStringLiteral("North quarter %1").arg(i % 40));
        cells.emplace_back(QStringLiteral("Corn"));
        cells.emplace_back(QStringLiteral("P%1").arg(1000 + i % 97));
        cells.emplace_back(qlonglong(40 + i % 9));
        cells.emplace_back(QStringLiteral("Bags"));
        cells.emplace_back(1234.5 + i % 100);
        cells.emplace_back(qlonglong(160));
        cells.emplace_back(2.5);
        cells.emplace_back(QStringLiteral("Bags"));
        cells.emplace_back(QStringLiteral("Planter"));
        cells.emplace_back(QStringLiteral("Prairie Seeds"));
        cells.emplace_back(QStringLiteral("2026-04-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    }
    return db::ResultSet(columns, std::move(cells));
}

void BM_LayOut(benchmark::State& state) {
    const Layout layout = listLayout();
    const Data data(seedRows(static_cast<int>(state.range(0))));
    int pages = 0;
    for (auto _ : state) {
        const Document document = layOut(layout, data, Options{QDate(2026, 5, 1)});
        pages = document.pageCount();
        benchmark::DoNotOptimize(document.pages.data());
    }
    state.counters["pages"] = pages;
}

void BM_LayOutAndFormat(benchmark::State& state) {
    const Layout layout = listLayout();
    const Data data(seedRows(static_cast<int>(state.range(0))));
    std::size_t characters = 0;
    for (auto _ : state) {
        const Document document = layOut(layout, data, Options{QDate(2026, 5, 1)});
        for (const Page& page : document.pages) {
            for (const TextItem& item : page.texts) characters += document.text(item).size();
        }
    }
    benchmark::DoNotOptimize(characters);
}

// Prints the budget's ratio once both sizes have run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // The fastest repetition of each: the one least disturbed by the rest of the machine.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double seconds = run.GetAdjustedRealTime() / 1e3;
            const auto [found, added] = m_seconds.emplace(run.run_name.str(), seconds);
            if (!added) found->second = std::min(found->second, seconds);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* name : {"BM_LayOut", "BM_LayOutAndFormat"}) {
            const auto small = m_seconds.find(std::string(name) + "/20000");
            const auto large = m_seconds.find(std::string(name) + "/40000");
            if (small == m_seconds.end() || large == m_seconds.end()) continue;
            std::printf(
                "%s: 20,000 rows %.1f ms (budget 1 s); 40,000 rows %.1f ms, %.2fx (budget 2.2x)\n",
                name, small->second * 1e3, large->second * 1e3, large->second / small->second);
        }
    }

  private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

BENCHMARK(BM_LayOut)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutAndFormat)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
