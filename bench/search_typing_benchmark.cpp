// Typing in the row search over the largest result table: the time from one key press
// in the search box to the table's updated rows, with the whole window built as the
// user has it (input screen beside the results), so any work a keystroke triggers
// elsewhere counts too. The table is "Entries to fix" of the largest benchmark file
// with the long-day threshold at 0, where every person-day is flagged.

#include "timesheet_generator.h"
#include "ui/application_root.h"
#include "workspace/workspace.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace tallyline;

template <typename T>
void awaitFuture(const QFuture<T>& future)
{
    while (!future.isFinished())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

struct Window {
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
    QLineEdit* search = nullptr;
    QTableView* table = nullptr;
};

// The window with the analysis of the largest file and "Entries to fix" on display.
Window buildWindow()
{
    Window built;
    built.root.reset(createApplicationRoot({}));
    built.root->resize(1280, 900);
    built.root->show();
    built.workspace = built.root->findChild<Workspace*>();
    awaitFuture(built.workspace->loadFile(
        "time", bench::generateTimesheetCsv(bench::largestUserFile), "tallyline-bench-timesheet.csv"));
    built.workspace->setValue("maxday", "0");
    awaitFuture(built.workspace->runAnalysis());
    const auto& tables = built.workspace->result()->tables;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].title == "Entries to fix")
            built.workspace->selectTable(std::int64_t(i));
    }
    QApplication::processEvents();
    built.search = built.root->findChild<QLineEdit*>(QStringLiteral("search-%1").arg(built.workspace->tableIndex()));
    built.table = built.root->findChild<QTableView*>(QStringLiteral("resultTable"));
    std::fprintf(stderr, "Entries to fix: %zu rows\n", built.workspace->selectedTable()->rows.size());
    return built;
}

// Built on first use, and closed by main while the application still exists: widgets
// left for the static destructors would outlive QApplication and crash the exit.
std::optional<Window> shownWindow;

Window& preparedWindow()
{
    if (!shownWindow)
        shownWindow = buildWindow();
    return *shownWindow;
}

// Each iteration is one key: a digit typed, then taken back with Backspace, so the
// query alternates between "12" and "123" (row numbers in the table's first column).
void BM_SearchKeyToUpdatedRows(benchmark::State& state)
{
    Window& window = preparedWindow();
    window.search->setFocus();
    window.search->clear();
    QTest::keyClicks(window.search, "12");
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(window.search, typed ? Qt::Key_Backspace : Qt::Key_3);
        typed = !typed;
        benchmark::DoNotOptimize(window.table->model()->rowCount());
    }
    // The rows "12" leaves, whichever query the last iteration typed.
    if (typed)
        QTest::keyClick(window.search, Qt::Key_Backspace);
    state.counters["visible_rows"] = double(window.workspace->visibleRows().size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchKeyToUpdatedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The widest search: one letter that matches nearly every row.
void BM_SearchOneLetterOverAllRows(benchmark::State& state)
{
    Window& window = preparedWindow();
    window.search->setFocus();
    window.search->clear();
    bool typed = false;
    for (auto _ : state) {
        QTest::keyClick(window.search, typed ? Qt::Key_Backspace : Qt::Key_E);
        typed = !typed;
        benchmark::DoNotOptimize(window.table->model()->rowCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchOneLetterOverAllRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Real widgets without a display; the screens do the same work on any platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownWindow.reset();
    return 0;
}
