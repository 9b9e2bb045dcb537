// Loading files into the workspace: the guessed mapping, what a reload keeps, what a
// failed load keeps, loads that overlap, and the error texts the user sees.

#include "workspace_probe.h"

#include "mapping/date_order_check.h"

#include <gtest/gtest.h>

#include <set>

using namespace tallyline;
using namespace tallyline::test_support;

namespace {

// Only the seven column fields, leaving out options such as maxday, so a comparison covers just
// the columns the load chose.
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
    // The mapped values are the header names in lower case with spaces dropped: "Start date"
    // becomes "startdate". Options not taken from the file keep their defaults, for example maxday
    // "12" and rate_default "0".
    EXPECT_EQ(workspace.fieldValues(),
        (FieldValues{{"hours", "duration"}, {"client", "client"}, {"project", "project"}, {"person", "user"},
            {"date", "startdate"}, {"billable", "billable"}, {"rate", "billable"}, {"amount", ""}, {"task", ""},
            {"description", ""}, {"start", ""}, {"end", ""}, {"invoiced", ""}, {"currency", ""}, {"rate_default", "0"},
            {"maxday", "12"}, {"decimal_comma", "no"}, {"yes_no_any_language", "no"}}));
}

TEST(WorkspaceLoads, ReadsTheNewTimesheetsWholeColumnsOnAWorkerBeforeTheLoadFinishes)
{
    Workspace workspace;
    // Where the load's outcome is applied, the readings are still on their worker.
    std::vector<bool> readAtNotification;
    QObject::connect(&workspace, &Workspace::changed, &workspace,
        [&] { readAtNotification.push_back(!workspace.busy() && workspace.columnReadings() != nullptr); });
    await(workspace.loadFile("time",
        "Date,Client,Person,Hours\n03/04/2024,Northwind,Maren,2\n05/04/2024,Atlas,Maren,1\n05/05/"
        "2024,Northwind,Ilse,1\n",
        "week.csv"));
    // One load sends three notifications: its start while busy, its applied outcome with no
    // readings yet, then the arrival of the readings.
    EXPECT_EQ(readAtNotification, (std::vector<bool>{false, false, true}));

    const std::shared_ptr<const ColumnReadings> readings = workspace.columnReadings();
    ASSERT_NE(readings, nullptr);
    const LoadedTable& table = workspace.loadedTables().at("time");
    // The warning must equal what checkDateOrder gives on this thread for the same table with the
    // automatic order.
    EXPECT_EQ(readings->dateOrderWarning, checkDateOrder(table, "date", DateOrder::auto_));
    ASSERT_TRUE(readings->dateOrderWarning.has_value()) << "no date passes 12: the order is the default's";
    // In the default order, no day passes 12 and the dates read day first: 03/04 and 05/04 fall in
    // April 2024 and 05/05 in May, which gives April 2 and May 1.
    EXPECT_EQ(readings->months, (std::vector<MonthCount>{{2024, 4, 2}, {2024, 5, 1}}));
    // Names come in order of first appearance, not sorted: Northwind before Atlas. Each name
    // appears only once.
    EXPECT_EQ(readings->clientNames, (std::vector<std::string>{"Northwind", "Atlas"}));
    EXPECT_EQ(readings->personNames, (std::vector<std::string>{"Maren", "Ilse"}));
    // This file has no project column, so the project list is empty and not missing.
    EXPECT_TRUE(readings->projectNames.empty());

    // A later choice is read where it is asked for, on this thread.
    TimeOptions monthFirst = workspace.timeOptions();
    monthFirst.dateOrder = DateOrder::monthFirst;
    workspace.setTimeOptions(monthFirst);
    const std::shared_ptr<const ColumnReadings> reread = workspace.columnReadings();
    ASSERT_NE(reread, nullptr);
    // Read month first, 03/04 is March and both 05/04 and 05/05 are May, which gives March 1 and
    // May 2.
    EXPECT_EQ(reread->months, (std::vector<MonthCount>{{2024, 3, 1}, {2024, 5, 2}}));
    // A second call returns the same pointer, so the readings are cached until an input changes.
    EXPECT_EQ(workspace.columnReadings(), reread) << "read once while the inputs hold";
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

    // An empty file fails at intake. The earlier table, values and result must all stay as they
    // were.
    await(workspace.loadFile("time", "", "empty.csv"));
    EXPECT_EQ(workspace.message(), "The file is empty.");
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "sample-time.csv");
    EXPECT_EQ(workspace.fieldValues(), values);
    // The raw pointers are compared, so the result must be the very object from before, not one
    // computed again.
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
        // A failed first load leaves no table at all and does not leave the workspace busy.
        EXPECT_TRUE(workspace.loadedTables().empty());
        EXPECT_FALSE(workspace.busy());
    }
}

TEST(WorkspaceLoads, AFileOfExactlyTheLimitIsRead)
{
    std::string bytes = "Hours\n1\n";
    // The text is padded with spaces to exactly 20971520 bytes, the limit itself. The load
    // succeeds and the Hours column is still guessed.
    bytes.resize(20971520, ' ');
    Workspace workspace;
    await(workspace.loadFile("time", std::move(bytes), "padded.csv"));
    EXPECT_EQ(workspace.message(), std::nullopt);
    EXPECT_EQ(workspace.fieldValues().at("hours"), "hours");
}

TEST(WorkspaceLoads, OfOverlappingLoadsOnlyTheNewestIsApplied)
{
    // A larger file and a small one, started together in either order: whichever
    // outcome arrives first, the newer load decides the table and its mapping.
    std::string larger = "Duration,Customer\n";
    // 50000 rows make this file take longer to read than the small one, so the two cases test both
    // orders in which the outcomes can arrive.
    for (int i = 0; i < 50000; ++i)
        larger += "1:30,Northwind\n";
    const std::string small = "Hours,Client\n2,Atlas\n";
    struct Case {
        const char* name;
        const std::string& firstBytes;
        const char* firstName;
        const std::string& secondBytes;
        const char* secondName;
        const char* table;
        const char* hoursColumn;
    };
    const Case cases[] = {
        {"larger first", larger, "larger.csv", small, "small.csv", "small.csv, 1 rows", "hours"},
        {"small first", small, "small.csv", larger, "larger.csv", "larger.csv, 50000 rows", "duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace workspace;
        NotificationLog log(workspace);
        // Both loads start before either is awaited, so the two overlap.
        const QFuture<void> first = workspace.loadFile("time", c.firstBytes, c.firstName);
        const QFuture<void> second = workspace.loadFile("time", c.secondBytes, c.secondName);
        await(first);
        await(second);

        // Two starts, one applied outcome and the arrival of its column readings, which
        // changes nothing the log records: the older load is dropped without a word.
        ASSERT_EQ(log.states().size(), 4u);
        // The readings arriving change nothing that stateOf records, so the fourth entry equals
        // the third.
        EXPECT_EQ(log.states()[3], log.states()[2]);
        EXPECT_TRUE(log.states()[0].busy);
        EXPECT_TRUE(log.states()[1].busy);
        EXPECT_FALSE(log.states()[2].busy);
        EXPECT_EQ(log.states()[2].tables, (std::map<std::string, std::string>{{"time", c.table}}));
        // The final state is the one applied at the third notification, so the dropped load
        // changed nothing after it either.
        EXPECT_EQ(stateOf(workspace), log.states()[2]);
        EXPECT_EQ(workspace.fieldValues().at("hours"), c.hoursColumn);
    }
}

TEST(WorkspaceLoads, SampleAndStartOverCancelALoadInProgress)
{
    Workspace workspace;
    const QFuture<void> load = workspace.loadFile("time", "Hours\n2\n", "late.csv");
    EXPECT_TRUE(workspace.busy());
    // loadSample ends the pending load at once: busy turns false before the file's outcome
    // arrives.
    workspace.loadSample();
    EXPECT_FALSE(workspace.busy());
    workspace.startOver();
    // The log is made only after startOver, so it can record only notifications caused by the late
    // outcome.
    NotificationLog log(workspace);
    await(load);
    // The late outcome changes nothing: no table, no notification.
    EXPECT_TRUE(workspace.loadedTables().empty());
    EXPECT_TRUE(log.states().empty());
}

TEST(WorkspaceLoads, AnOptionEditDoesNotCancelALoad)
{
    Workspace workspace;
    const QFuture<void> load = workspace.loadFile("time", "Hours\n2\n", "week.csv");
    // An option is changed while the load is still running. The load still finishes, and the
    // edited maxday survives the load's outcome.
    workspace.setValue("maxday", "8");
    EXPECT_TRUE(workspace.busy());
    await(load);
    EXPECT_FALSE(workspace.busy());
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "week.csv");
    EXPECT_EQ(workspace.fieldValues().at("maxday"), "8");
}

namespace {

// A Clockify export with only start and end times, its dates month first as Clockify
// writes them unless told otherwise, and its "no" in German.
constexpr std::string_view clockifyExport
    = "Project,Client,Description,User,Billable,Start Date,Start Time,End Date,End Time,Billable Rate (EUR)\n"
      "Web,Acme,Layout,Maren,Ja,03/02/2026,09:00 AM,03/02/2026,11:30 AM,95.00\n"
      "Web,Acme,Call,Maren,Nein,03/04/2026,01:00 PM,03/04/2026,02:00 PM,95.00\n";

} // namespace

TEST(WorkspaceLoads, AKnownExportMapsItselfUntilUndone)
{
    Workspace workspace;
    await(workspace.loadFile("time", std::string(clockifyExport), "clockify.csv"));
    ASSERT_NE(workspace.recognisedShape(), nullptr);
    EXPECT_EQ(workspace.recognisedShape()->id, "clockify");
    // This export has no hours column; hours come from the start and end times.
    // yes_no_any_language is "yes" because the billable column holds "Ja" and "Nein".
    EXPECT_EQ(workspace.fieldValues(),
        (FieldValues{{"hours", ""}, {"client", "client"}, {"project", "project"}, {"person", "user"},
            {"date", "startdate"}, {"billable", "billable"}, {"rate", "billablerateeur"}, {"amount", ""}, {"task", ""},
            {"description", "description"}, {"start", "starttime"}, {"end", "endtime"}, {"invoiced", ""},
            {"currency", ""}, {"rate_default", "0"}, {"maxday", "12"}, {"decimal_comma", "no"},
            {"yes_no_any_language", "yes"}}));
    EXPECT_EQ(workspace.timeOptions().dateOrder, DateOrder::monthFirst);
    ASSERT_TRUE(await(workspace.runAnalysis()));
    // metrics[0] is the total of 3.50 hours: 2.5 from 09:00 to 11:30 AM plus 1 from 01:00 to 02:00
    // PM.
    EXPECT_EQ(workspace.result()->metrics[0].value, "3.50");

    // "Undo" puts back the guess: the dates read day first, "Nein" billable, no
    // description; the hours still from start to end, as the guess counts them too.
    workspace.undoRecognition();
    EXPECT_EQ(workspace.recognisedShape(), nullptr);
    // Undoing the recognition also drops the result, because it was computed with the recognised
    // mapping.
    EXPECT_EQ(workspace.result(), nullptr);
    EXPECT_EQ(workspace.timeOptions().dateOrder, DateOrder::auto_);
    EXPECT_EQ(workspace.fieldValues().at("yes_no_any_language"), "no");
    EXPECT_EQ(workspace.fieldValues().at("description"), "");
    EXPECT_EQ(workspace.fieldValues().at("hours"), "");
    EXPECT_EQ(workspace.fieldValues().at("start"), "starttime");
}

TEST(WorkspaceLoads, WhatARecognitionSetGoesWithItsFile)
{
    Workspace workspace;
    await(workspace.loadFile("time", std::string(clockifyExport), "clockify.csv"));
    workspace.setValue("maxday", "9");
    // A plain file drops the recognition and everything it set, such as start, end, description
    // and the yes/no language, yet the user's maxday of 9 stays.
    await(workspace.loadFile("time", "Date,Client,Hours\n2026-11-02,Acme,2\n", "plain.csv"));
    EXPECT_EQ(workspace.recognisedShape(), nullptr);
    EXPECT_EQ(workspace.fieldValues(),
        (FieldValues{{"hours", "hours"}, {"client", "client"}, {"project", ""}, {"person", ""}, {"date", "date"},
            {"billable", ""}, {"rate", ""}, {"amount", ""}, {"task", ""}, {"description", ""}, {"start", ""},
            {"end", ""}, {"invoiced", ""}, {"currency", ""}, {"rate_default", "0"}, {"maxday", "9"},
            {"decimal_comma", "no"}, {"yes_no_any_language", "no"}}));

    await(workspace.loadFile("time", std::string(clockifyExport), "clockify.csv"));
    ASSERT_NE(workspace.recognisedShape(), nullptr);
    workspace.startOver();
    EXPECT_EQ(workspace.recognisedShape(), nullptr);
    // The sample is never recognised as a known export, even right after a recognised file.
    workspace.loadSample();
    EXPECT_EQ(workspace.recognisedShape(), nullptr);
}
