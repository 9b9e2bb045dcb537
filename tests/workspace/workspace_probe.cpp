/*
 * Helpers for the workspace tests. stateOf copies what a Workspace shows into a WorkspaceState,
 * and PrintTo lets gtest print that state when a comparison fails. NotificationLog stores one such
 * copy each time changed is emitted. The await overloads run a local event loop until a QFuture
 * finishes or 60 s pass, and awaitNotifications waits until a log holds a given count. Work
 * started by the workspace reports its outcome through the event loop of this thread, so a test
 * must call one of these before it looks at what changed.
 */
#include "workspace_probe.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>

#include <gtest/gtest.h>

namespace tallyline::test_support {

namespace {

// Loads and analyses of the largest files run under the sanitizers too.
constexpr int timeoutMs = 60000;

template <typename T>
bool runLoopUntilFinished(const QFuture<T>& future)
{
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    // Both ways out of the loop are connected before setFuture, so a finish reported as soon as
    // the future is set still ends the loop.
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
    // The result is false only when the timer ended the loop; the caller turns that into a test
    // failure.
    return future.isFinished();
}

} // namespace

WorkspaceState stateOf(const Workspace& workspace)
{
    WorkspaceState state;
    for (const auto& [id, table] : workspace.loadedTables())
        state.tables[id] = table.name() + ", " + std::to_string(table.rows().size()) + " rows";
    state.fieldValues = workspace.fieldValues();
    state.invoiceRules = workspace.invoiceRules();
    state.timeOptions = workspace.timeOptions();
    if (workspace.result())
        state.result = *workspace.result();
    state.message = workspace.message();
    state.busy = workspace.busy();
    state.findingFilter = workspace.findingFilter();
    state.tableIndex = workspace.tableIndex();
    state.rowQuery = workspace.rowQuery();
    // recognised stays empty when no known export is recognised, and PrintTo prints that as
    // "none".
    if (const KnownShape* shape = workspace.recognisedShape())
        state.recognised = shape->id;
    return state;
}

// gtest finds PrintTo by argument-dependent lookup in this namespace and uses it to print
// WorkspaceState values in failure messages.
void PrintTo(const WorkspaceState& state, std::ostream* out)
{
    *out << "\n  tables:";
    for (const auto& [id, table] : state.tables)
        *out << " " << id << "=" << table;
    *out << "\n  fieldValues:";
    for (const auto& [key, value] : state.fieldValues)
        *out << " " << key << "=\"" << value << "\"";
    *out << "\n  invoiceRules: " << state.invoiceRules.rateRules.size() << " rate rules, replace "
         << state.invoiceRules.rulesReplaceFileRates << ", round " << state.invoiceRules.rounding.incrementMinutes
         << " " << roundingDirectionWord(state.invoiceRules.rounding.direction) << " "
         << roundingUnitWord(state.invoiceRules.rounding.unit);
    *out << "\n  timeOptions: " << periodName(state.timeOptions.period) << ", by "
         << timeBucketName(state.timeOptions.totalsBy) << ", " << dateOrderName(state.timeOptions.dateOrder);
    *out << "\n  result: " << (state.result ? state.result->summary : "none");
    *out << "\n  message: " << state.message.value_or("none");
    *out << "\n  busy: " << state.busy;
    *out << "\n  findingFilter: " << (state.findingFilter ? severityName(*state.findingFilter) : "none");
    *out << "\n  tableIndex: " << state.tableIndex << "\n  rowQuery: \"" << state.rowQuery << "\"";
    *out << "\n  recognised: " << (state.recognised.empty() ? "none" : state.recognised) << "\n";
}

NotificationLog::NotificationLog(Workspace& workspace)
{
    // The lambda captures this, so the log must stay alive for as long as the workspace can still
    // emit changed.
    QObject::connect(
        &workspace, &Workspace::changed, &workspace, [this, &workspace] { states_.push_back(stateOf(workspace)); });
}

void await(const QFuture<void>& future)
{
    // An ASSERT inside a helper returns only from the helper, so on timeout the test records a
    // failure and goes on.
    ASSERT_TRUE(runLoopUntilFinished(future)) << "no outcome within " << timeoutMs << " ms";
}

bool await(const QFuture<bool>& future)
{
    const bool finished = runLoopUntilFinished(future);
    EXPECT_TRUE(finished) << "no outcome within " << timeoutMs << " ms";
    // result() is read only once the future has finished. A timeout and a false outcome both
    // return false.
    return finished && future.result();
}

void awaitNotifications(Workspace& workspace, const NotificationLog& log, std::size_t count)
{
    QEventLoop loop;
    // Connected after the log, so the log has recorded a notification when this runs.
    QObject::connect(&workspace, &Workspace::changed, &loop, [&] {
        if (log.states().size() >= count)
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // If the log already holds enough states, the loop is skipped, since no further notification
    // may ever come.
    if (log.states().size() < count)
        loop.exec();
    ASSERT_GE(log.states().size(), count) << "fewer notifications than expected within " << timeoutMs << " ms";
}

} // namespace tallyline::test_support
