// One record-store call (open, key, begin, statement, commit, close) against the bare
// SQLCipher cycle of the same statement on an already-derived raw key, on tables of
// 20,000 rows. Budget: the store's call costs at most 1.2x the bare cycle; each pair's
// ratio is printed after the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DatabaseKey.h"
#include "platform/db/Sqlcipher.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/WindowBench.h"

namespace {

constexpr int kRows = 20000;

struct Fixture {
    testsupport::ProgramFolder folder;
    std::unique_ptr<crop::IFurrowmark> store;
    QByteArray rawKey;

    Fixture() {
        testsupport::storeRows(folder, testsupport::kSupplierInsert, kRows,
                               testsupport::supplierValues);
        store = folder.createStore();
        platform::Error error;
        rawKey = *db::rawKeyFor(folder.databasePath(), folder.password(), error);
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The bare cycle: what any caller of SQLCipher must do for one statement in a transaction.
void bareCycle(const char* sql, const std::vector<std::string>& values, std::size_t& cells) {
    Fixture& f = fixture();
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(f.folder.databasePath()).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, f.rawKey.constData(), static_cast<int>(f.rawKey.size()));
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].c_str(), -1, SQLITE_STATIC);
    std::vector<std::string> copied;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            copied.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    cells += copied.size();
}

void BM_Store_RefreshSuppliers(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) rows += fixture().store->RefreshSuppliers().rows().rowCount();
    benchmark::DoNotOptimize(rows);
}
void BM_Bare_RefreshSuppliers(benchmark::State& state) {
    std::size_t cells = 0;
    for (auto _ : state) bareCycle("SELECT SupplierID FROM tblSupplier;", {}, cells);
    benchmark::DoNotOptimize(cells);
}

void BM_Store_LoadSuppliers(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) rows += fixture().store->LoadSuppliers().rows().rowCount();
    benchmark::DoNotOptimize(rows);
}
void BM_Bare_LoadSuppliers(benchmark::State& state) {
    std::size_t cells = 0;
    for (auto _ : state) bareCycle("SELECT * FROM tblSupplier;", {}, cells);
    benchmark::DoNotOptimize(cells);
}

void BM_Store_GetNewSupplierID(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fixture().store->GetNewSupplierID());
}
void BM_Bare_GetNewSupplierID(benchmark::State& state) {
    std::size_t cells = 0;
    for (auto _ : state) bareCycle("SELECT MAX(ID) AS [NewSupplierID] FROM tblSupplier", {}, cells);
    benchmark::DoNotOptimize(cells);
}

void BM_Store_UpdateSupplier(benchmark::State& state) {
    QStringList record{"S-10000", "Supplier", "Road", "Minot", "ND", "58701", "701",
                       "",        "",         "",     "",      "",   ""};
    for (auto _ : state) {
        QStringList copy = record;
        benchmark::DoNotOptimize(fixture().store->UpdateSupplier(copy));
    }
}
void BM_Bare_UpdateSupplier(benchmark::State& state) {
    std::size_t cells = 0;
    const std::vector<std::string> values{"Supplier", "Road", "Minot", "ND",
                                          "58701",    "701",  "",      "",
                                          "",         "",     "",      "2026-04-15 08:00:00",
                                          "S-10000"};
    for (auto _ : state)
        bareCycle(
            "UPDATE tblSupplier SET Supplier=?,Address=?,City=?,State=?,Zip=?,Phone=?,FAX=?,"
            "Contact=?,Email=?,URL=?,Notes=?,ModDate=? WHERE SupplierID=?;",
            values, cells);
    benchmark::DoNotOptimize(cells);
}

}  // namespace

BENCHMARK(BM_Store_GetNewSupplierID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_GetNewSupplierID)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Store_RefreshSuppliers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_RefreshSuppliers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_LoadSuppliers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bare_LoadSuppliers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Store_UpdateSupplier)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_UpdateSupplier)->Unit(benchmark::kMicrosecond);

namespace {

constexpr double kBudget = 1.2;

// The console's lines, and each member's time per call kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A ratio of two spreads says nothing of the budget.
            const bool spread = run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" &&
                                run.aggregate_name != "median";
            if (run.iterations > 0 && !spread)
                m_seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }

    void printRatios() const {
        for (const auto& [name, store] : m_seconds) {
            const std::string prefix = "BM_Store_";
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string member = name.substr(prefix.size());
            const auto bare = m_seconds.find("BM_Bare_" + member);
            if (bare == m_seconds.end() || bare->second <= 0) continue;
            const double ratio = store / bare->second;
            std::printf("%s: %.2fx the bare cycle (budget %.1fx): %s\n", member.c_str(), ratio,
                        kBudget, ratio <= kBudget ? "within" : "OVER");
        }
    }

  private:
    std::map<std::string, double> m_seconds;
};

// The allocator keeps or gives back freed memory by the largest blocks it has seen, so the
// side timed first would pay for fresh pages the other is spared: both sides read each
// list once before anything is timed.
void warmUp() {
    std::size_t cells = 0;
    bareCycle("SELECT SupplierID FROM tblSupplier;", {}, cells);
    bareCycle("SELECT * FROM tblSupplier;", {}, cells);
    cells += fixture().store->RefreshSuppliers().rows().rowCount();
    cells += fixture().store->LoadSuppliers().rows().rowCount();
    benchmark::DoNotOptimize(cells);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    warmUp();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
