// One record-store call (open, key, begin, statement, commit, close) against the bare
// SQLCipher cycle of the same statement on an already-derived raw key, on tables of
// 20,000 rows, the two timed in turn. Budget: the store's call costs at most 1.2x the bare
// cycle.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/DatabaseKey.h"
#include "platform/db/Sqlcipher.h"
#include "tests/support/BenchBudgets.h"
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

// Each member's call and its bare cycle, timed in turn; the last run of each is kept for its
// verdict.
std::map<std::string, testsupport::PairedTimes>& pairedTimes() {
    static std::map<std::string, testsupport::PairedTimes> times;
    return times;
}

template <class StoreCall>
void storeAgainstBare(benchmark::State& state, const std::string& member, StoreCall storeCall,
                      const char* sql, const std::vector<std::string>& values = {}) {
    std::size_t cells = 0;
    pairedTimes()[member] = testsupport::timeInTurn(
        state, [] {}, [&] { return storeCall(*fixture().store); },
        [&] {
            bareCycle(sql, values, cells);
            return true;
        });
    benchmark::DoNotOptimize(cells);
}

void BM_GetNewSupplierID(benchmark::State& state) {
    storeAgainstBare(
        state, "GetNewSupplierID",
        [](crop::IFurrowmark& store) { return store.GetNewSupplierID().ran(); },
        "SELECT MAX(ID) AS [NewSupplierID] FROM tblSupplier");
}

void BM_RefreshSuppliers(benchmark::State& state) {
    storeAgainstBare(
        state, "RefreshSuppliers",
        [](crop::IFurrowmark& store) { return store.RefreshSuppliers().ran(); },
        "SELECT SupplierID FROM tblSupplier;");
}

void BM_LoadSuppliers(benchmark::State& state) {
    storeAgainstBare(
        state, "LoadSuppliers",
        [](crop::IFurrowmark& store) { return store.LoadSuppliers().ran(); },
        "SELECT * FROM tblSupplier;");
}

void BM_UpdateSupplier(benchmark::State& state) {
    const QStringList record{"S-10000", "Supplier", "Road", "Minot", "ND", "58701", "701",
                             "",        "",         "",     "",      "",   ""};
    const qint64 row = fixture().folder.storedRow("tblSupplier", "SupplierID", record[0]);
    storeAgainstBare(
        state, "UpdateSupplier",
        [&record, row](crop::IFurrowmark& store) {
            QStringList copy = record;
            return store.UpdateSupplier(copy, row);
        },
        "UPDATE tblSupplier SET Supplier=?,Address=?,City=?,State=?,Zip=?,Phone=?,FAX=?,"
        "Contact=?,Email=?,URL=?,Notes=?,ModDate=? WHERE SupplierID=? AND ID=?;",
        {"Supplier", "Road", "Minot", "ND", "58701", "701", "", "", "", "", "",
         "2026-04-15 08:00:00", "S-10000", std::to_string(row)});
}

}  // namespace

// Enough pairs each for a spread, whatever the machine's load.
BENCHMARK(BM_GetNewSupplierID)->UseManualTime()->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshSuppliers)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSuppliers)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSupplier)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

namespace {

constexpr double kBudget = 1.2;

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [member, times] : pairedTimes())
        testsupport::budgets().checkRatio(member, times, kBudget, "the store's call",
                                          "the bare cycle");
    return testsupport::budgets().exitCode();
}
