// Running the analysis from the workspace: what a run reports, how its failures read,
// and the views of a result the results screen asks for.

#include "workspace_probe.h"

#include "analysis/timesheet_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace tallyline;
using namespace tallyline::test_support;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Tests running the analysis from a Workspace and the views the results screen reads from its
// result. Each test drives a workspace through loadSample, setValue or loadFile, waits for the
// runAnalysis future on the event loop, then checks message, result and busy. It also checks the
// finding filter, the selected table and the row search. The tests are table-driven, and
// SCOPED_TRACE names the failing case. The helpers collect finding titles for order-sensitive
// comparison and load the sample before awaiting one successful run.
std::vector<std::string> titlesOf(const std::vector<Finding>& findings)
{
    std::vector<std::string> titles;
    for (const Finding& finding : findings)
        titles.push_back(finding.title);
    return titles;
}

// A failed ASSERT here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop the test as well.
void analyseTheSample(Workspace& workspace)
{
    workspace.loadSample();
    ASSERT_TRUE(await(workspace.runAnalysis()));
}

} // namespace

TEST(WorkspaceRuns, ReportsEachKindOfFailureInItsOwnWords)
{
    struct Case {
        const char* name;
        std::function<void(Workspace&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no timesheet", [](Workspace&) {}, "Add the timesheet first."},
        {"no hours column",
            [](Workspace& w) {
                w.loadSample();
                // With the hours mapping cleared after the sample, the run fails on that mapping
                // rather than on missing input.
                w.setValue("hours", "");
            },
            "Choose the hours column."},
        // Not an AnalysisError: shown in the generic frame with its own text.
        {"hours beyond 64 bits",
            [](Workspace& w) { await(w.loadFile("time", "Hours\n99999999999999999999:00\n", "big.csv")); },
            "Could not analyze these files: The number 99999999999999999999 in an hours cell is too large."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh workspace per case keeps one case's message or result from leaking into the
        // next.
        Workspace workspace;
        c.prepare(workspace);
        // The future yields false when the run fails, and no result is stored.
        EXPECT_FALSE(await(workspace.runAnalysis()));
        EXPECT_EQ(workspace.message(), c.message);
        EXPECT_EQ(workspace.result(), nullptr);
        EXPECT_FALSE(workspace.busy());
    }
}

TEST(WorkspaceRuns, ASuccessfulRunReturnsTrueAndClearsTheMessage)
{
    Workspace workspace;
    workspace.loadSample();
    workspace.setValue("rate_default", "25");
    // The failed empty load leaves its error message set, so the run that follows is seen clearing
    // it.
    await(workspace.loadFile("time", "", "empty.csv"));
    ASSERT_EQ(workspace.message(), "The file is empty.");
    ASSERT_TRUE(await(workspace.runAnalysis()));
    EXPECT_EQ(workspace.message(), std::nullopt);
    // The result must equal a direct analyze call on the workspace's current tables, values, rules
    // and options, so the run uses exactly those inputs.
    EXPECT_EQ(*workspace.result(),
        timesheetTool.analyze(
            workspace.loadedTables(), workspace.fieldValues(), workspace.invoiceRules(), workspace.timeOptions()));
}

TEST(WorkspaceRuns, FiltersFindingsBySeverity)
{
    struct Case {
        std::optional<Severity> filter;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {std::nullopt,
            {"Billable time without a client", "Billable time without a rate", "Very long days",
                "Northwind: ready to invoice", "Atlas Corp: ready to invoice", "Cedar Legal: ready to invoice"}},
        {Severity::high, {"Billable time without a client"}},
        {Severity::medium, {"Billable time without a rate", "Very long days"}},
        {Severity::low, {}},
        {Severity::info,
            {"Northwind: ready to invoice", "Atlas Corp: ready to invoice", "Cedar Legal: ready to invoice"}},
    };
    Workspace workspace;
    ASSERT_NO_FATAL_FAILURE(analyseTheSample(workspace));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter ? severityName(*c.filter) : "none");
        // Toggling the same severity again afterwards clears the filter, so every case starts
        // unfiltered; an empty list for low means no finding has that severity.
        if (c.filter)
            workspace.toggleFindingFilter(*c.filter);
        EXPECT_EQ(titlesOf(workspace.visibleFindings()), c.titles);
        if (c.filter)
            workspace.toggleFindingFilter(*c.filter);
    }
}

TEST(WorkspaceRuns, ClampsTheTableIndexIntoTheResultsTables)
{
    Workspace workspace;
    ASSERT_NO_FATAL_FAILURE(analyseTheSample(workspace));
    const auto& tables = workspace.result()->tables;
    const auto last = static_cast<std::int64_t>(tables.size()) - 1;
    // At least two tables are needed, or the cases for index 1 and for last would not tell
    // clamping from plain selection.
    ASSERT_GE(last, 1);
    struct Case {
        std::int64_t index;
        std::int64_t shown;
    };
    // The int64 extremes check that clamping never overflows: -1 shows table 0 and last + 1 shows
    // table last.
    const Case cases[] = {{std::numeric_limits<std::int64_t>::min(), 0}, {-1, 0}, {0, 0}, {1, 1}, {last, last},
        {last + 1, last}, {std::numeric_limits<std::int64_t>::max(), last}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        workspace.selectTable(c.index);
        // tableIndex keeps the raw request, while selectedTable applies the clamp.
        EXPECT_EQ(workspace.tableIndex(), c.index);
        EXPECT_EQ(workspace.selectedTable().get(), &tables[static_cast<std::size_t>(c.shown)]);
    }
}

TEST(WorkspaceRuns, SearchesTheRowsOfTheTableOnDisplay)
{
    Workspace workspace;
    ASSERT_NO_FATAL_FAILURE(analyseTheSample(workspace));
    const auto& tables = workspace.result()->tables;
    const auto byPerson = std::find_if(
        tables.begin(), tables.end(), [](const ResultTable& table) { return table.title == "Hours by person"; });
    ASSERT_NE(byPerson, tables.end());
    workspace.selectTable(byPerson - tables.begin());
    ASSERT_EQ(byPerson->rows.size(), 2u);

    // The padded, upper-case query still matches "Tobin"; visibleRows returns indices into the
    // selected table's rows.
    workspace.setRowQuery(" TOBIN ");
    ASSERT_EQ(workspace.visibleRows().size(), 1u);
    EXPECT_EQ(byPerson->rows[workspace.visibleRows().front()].front(), "Tobin");
    workspace.setRowQuery("");
    // An empty query shows every row, in table order.
    EXPECT_THAT(workspace.visibleRows(), ElementsAre(0u, 1u));
    workspace.setRowQuery("nobody");
    EXPECT_THAT(workspace.visibleRows(), IsEmpty());
}

TEST(WorkspaceRuns, HasNoViewsWithoutAResult)
{
    Workspace workspace;
    workspace.loadSample();
    // With no result, a set filter, table selection and row search all stay empty; allInputsLoaded
    // depends only on the loaded tables.
    workspace.toggleFindingFilter(Severity::high);
    EXPECT_EQ(workspace.selectedTable(), nullptr);
    EXPECT_THAT(workspace.visibleFindings(), IsEmpty());
    EXPECT_THAT(workspace.visibleRows(), IsEmpty());
    EXPECT_TRUE(workspace.allInputsLoaded());
    workspace.startOver();
    EXPECT_FALSE(workspace.allInputsLoaded());
}
