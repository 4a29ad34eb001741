// A header click on the expense list of 200,000 stored expenses (or FURROWMARK_BENCH_RECORDS),
// each in a fresh process that has just opened the window: the time from the click to the
// list sorted and painted again, and the resident memory the sort adds to the opened list,
// per listed record. Budget: at most 0.3 KB per record, whichever column is sorted: a list
// formats what it shows, and a sort keeps none of the texts it compared.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTreeView>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/BenchBudgets.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowBench.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

namespace {

using Clock = testsupport::BenchClock;

constexpr double kKilobytesPerRecordBudget = 0.3;

int records() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("FURROWMARK_BENCH_RECORDS", &ok);
    return ok && asked > 1 ? asked : 200000;
}

struct SortedColumn {
    const char* name;
    int column;  // of the expense list
};

const std::vector<SortedColumn> kColumns{{"Crop", 1}, {"SeedCost", 3}, {"Date", 14}};

// Child: the expense edit window opened from its menu command and painted, then one click
// on the header of `column`, timed until the list has been painted again. Prints the
// seconds, the listed rows and the resident bytes with the window open and after the sort.
int sortInChild(int argc, char** argv, int column, const QString& folder) {
    QApplication app(argc, argv);
    modMain::setUpApplication();
    testsupport::ScriptedMessages messages;
    modGlobal::programFolder() = folder;
    {
        frmMain main;
        main.show();
        QCoreApplication::processEvents();
        QAction* command = main.findChild<QAction*>(QStringLiteral("mnuUtilsEditExpenses"));
        if (!command) return 2;
        command->trigger();
        QCoreApplication::processEvents();
        auto* view = main.mdiArea()->findChild<QTreeView*>(QStringLiteral("lvExp"));
        auto* list = view ? view->findChild<RecordList*>() : nullptr;
        if (!list) return 2;
        const long opened = testsupport::residentBytes();
        const Clock::time_point start = Clock::now();
        list->sortBy(column);
        QCoreApplication::processEvents();
        const double seconds = testsupport::secondsSince(start);
        std::printf("%.9f %d %ld %ld\n", seconds, view->model()->rowCount(), opened,
                    testsupport::residentBytes());
    }
    modGlobal::objRecordStore.reset();
    return 0;
}

std::unique_ptr<testsupport::ProgramFolder>& folder() {
    static std::unique_ptr<testsupport::ProgramFolder> instance;
    return instance;
}

void sortAfterOpen(benchmark::State& state, const SortedColumn& sorted) {
    const std::string what = std::string("memory a sort by ") + sorted.name + " adds per record";
    std::vector<double> seconds, perRecord;
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--sort"), QString::number(sorted.column), folder()->path()});
        double taken = 0;
        long rows = 0, opened = 0, after = 0;
        if (!child.waitForFinished(600000) || child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld %ld", &taken, &rows,
                        &opened, &after) != 4) {
            std::fputs(child.readAllStandardError().constData(), stderr);
            state.SkipWithError("a child run failed");
            testsupport::budgets().notMeasured(what);
            return;
        }
        if (rows != records()) {
            state.SkipWithError("the list is not complete");
            testsupport::budgets().notMeasured(what);
            return;
        }
        state.SetIterationTime(taken);
        seconds.push_back(taken);
        perRecord.push_back(static_cast<double>(after - opened) / 1024.0 /
                            static_cast<double>(rows));
    }
    const double ms = testsupport::median(seconds) * 1000;
    const double kilobytes = testsupport::median(perRecord);
    state.counters["records"] = records();
    state.counters["sort_ms"] = ms;
    state.counters["kb_per_record_added"] = kilobytes;
    char detail[96];
    std::snprintf(detail, sizeof detail, "%.3f KB (budget %.1f KB; %s records, sorted in %.0f ms)",
                  kilobytes, kKilobytesPerRecordBudget, testsupport::countShown(records()).c_str(),
                  ms);
    testsupport::budgets().check(what, kilobytes, kKilobytesPerRecordBudget, detail);
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a display is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && qstrcmp(argv[1], "--sort") == 0) {
        int childArgc = 1;
        return sortInChild(childArgc, argv, QByteArray(argv[2]).toInt(),
                           QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const SortedColumn& sorted : kColumns)
        benchmark::RegisterBenchmark(
            (std::string("BM_SortAfterOpen/") + sorted.name).c_str(),
            [&sorted](benchmark::State& state) { sortAfterOpen(state, sorted); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    folder() = std::make_unique<testsupport::ProgramFolder>();
    testsupport::storeRows(*folder(), testsupport::kExpenseInsert, records(),
                           testsupport::expenseValues);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    folder().reset();
    return testsupport::budgets().exitCode();
}
