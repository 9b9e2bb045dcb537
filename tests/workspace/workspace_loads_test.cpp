// Loading files into the workspace: the guessed mapping, what a reload keeps, what a
// failed load keeps, loads that overlap, and the error texts the user sees.

#include "workspace_probe.h"

#include <gtest/gtest.h>

#include <set>

using namespace tallyline;
using namespace tallyline::testing;

namespace {

FieldValues columnValues(const Workspace& workspace)
{
    FieldValues columns;
    for (const char* key : {"hours", "client", "project", "person", "date", "billable", "rate"})
        columns[key] = workspace.fieldValues().at(key);
    return columns;
}

} // namespace

TEST(WorkspaceLoads, GuessesTheColumnsOfATrackerExport)
{
    Workspace workspace;
    await(workspace.loadFile("time",
        "User,Client,Project,Start date,Duration,Billable\n"
        "Maren,Northwind,Website,2026-11-02,1:30,yes\n",
        "tracker.csv"));
    EXPECT_EQ(workspace.message(), std::nullopt);
    EXPECT_EQ(workspace.fieldValues(),
        (FieldValues{{"hours", "duration"}, {"client", "client"}, {"project", "project"}, {"person", "user"},
            {"date", "startdate"}, {"billable", "billable"}, {"rate", "billable"}, {"rate_default", "0"},
            {"maxday", "12"}}));
}

TEST(WorkspaceLoads, AReloadKeepsMappingsWhoseColumnStillExists)
{
    Workspace workspace;
    await(workspace.loadFile("time", "Worker,Hours,Customer\nMaren,2,Northwind\n", "first.csv"));
    workspace.setValue("person", "worker"); // no synonym matches "worker": the user's choice
    workspace.setValue("maxday", "10");
    await(workspace.loadFile("time", "Customer,Worker,Time spent\nNorthwind,Maren,2\n", "second.csv"));
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "second.csv");
    EXPECT_EQ(columnValues(workspace),
        (FieldValues{{"hours", "timespent"}, {"client", "customer"}, {"project", ""}, {"person", "worker"},
            {"date", ""}, {"billable", ""}, {"rate", ""}}));
    EXPECT_EQ(workspace.fieldValues().at("maxday"), "10");
}

TEST(WorkspaceLoads, AFailedLoadKeepsTheEarlierTableMappingAndResult)
{
    Workspace workspace;
    workspace.loadSample();
    workspace.setValue("client", "project");
    ASSERT_TRUE(await(workspace.runAnalysis()));
    const std::shared_ptr<const AnalysisResult> result = workspace.result();
    const FieldValues values = workspace.fieldValues();

    await(workspace.loadFile("time", "", "empty.csv"));
    EXPECT_EQ(workspace.message(), "The file is empty.");
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "sample-time.csv");
    EXPECT_EQ(workspace.fieldValues(), values);
    EXPECT_EQ(workspace.result().get(), result.get());
}

TEST(WorkspaceLoads, ShowsTheIntakeMessageUnchanged)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* fileName;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "empty.csv", "The file is empty."},
        // User files get the 20 MiB limit, not the 15 MiB one of files loaded without a limit.
        {"one byte over the limit", std::string(20971521, 'x'), "huge.csv", "The file is larger than 20 MB."},
        {"legacy workbook", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", "old.xls",
            "Old .xls files are not supported. Save the file as .xlsx or .csv."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        await(workspace.loadFile("time", c.bytes, c.fileName));
        EXPECT_EQ(workspace.message(), c.message);
        EXPECT_TRUE(workspace.loadedTables().empty());
        EXPECT_FALSE(workspace.busy());
    }
}

TEST(WorkspaceLoads, AFileOfExactlyTheLimitIsRead)
{
    std::string bytes = "Hours\n1\n";
    bytes.resize(20971520, ' ');
    Workspace workspace;
    await(workspace.loadFile("time", std::move(bytes), "padded.csv"));
    EXPECT_EQ(workspace.message(), std::nullopt);
    EXPECT_EQ(workspace.fieldValues().at("hours"), "hours");
}

TEST(WorkspaceLoads, OverlappingLoadsApplyEachOutcomeAsItArrives)
{
    // A larger file and a small one, started together; whichever outcome arrives last
    // decides the table, and its mapping comes with it.
    std::string larger = "Duration,Customer\n";
    for (int i = 0; i < 50000; ++i)
        larger += "1:30,Northwind\n";
    const std::map<std::string, std::string> hoursColumnOf{{"larger.csv", "duration"}, {"small.csv", "hours"}};

    Workspace workspace;
    NotificationLog log(workspace);
    const QFuture<void> first = workspace.loadFile("time", larger, "larger.csv");
    const QFuture<void> second = workspace.loadFile("time", "Hours,Client\n2,Atlas\n", "small.csv");
    await(first);
    await(second);

    ASSERT_EQ(log.states().size(), 4u);
    EXPECT_TRUE(log.states()[0].busy);
    EXPECT_TRUE(log.states()[1].busy);
    std::set<std::string> applied;
    for (const WorkspaceState& state : {log.states()[2], log.states()[3]}) {
        // `busy` is one flag, not a count: the first outcome to arrive already clears it.
        EXPECT_FALSE(state.busy);
        ASSERT_EQ(state.tables.size(), 1u);
        applied.insert(state.tables.at("time"));
    }
    EXPECT_EQ(applied, (std::set<std::string>{"larger.csv, 50000 rows", "small.csv, 1 rows"}));
    // Nothing applied after the last outcome, and the mapping belongs to its table.
    EXPECT_EQ(stateOf(workspace), log.states()[3]);
    EXPECT_EQ(workspace.fieldValues().at("hours"), hoursColumnOf.at(workspace.loadedTables().at("time").name()));
}

TEST(WorkspaceLoads, SampleAndStartOverLeaveALoadInProgressBusy)
{
    Workspace workspace;
    const QFuture<void> load = workspace.loadFile("time", "Hours\n2\n", "late.csv");
    workspace.loadSample();
    EXPECT_TRUE(workspace.busy());
    workspace.startOver();
    EXPECT_TRUE(workspace.busy());
    await(load);
    // The load's outcome is applied when it arrives, after both.
    EXPECT_FALSE(workspace.busy());
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "late.csv");
}
