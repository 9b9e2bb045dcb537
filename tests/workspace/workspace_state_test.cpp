// Each event of the workspace's life, checked against the whole state before and after:
// what an event does not name must stay exactly as it was.

#include "workspace_probe.h"

#include "analysis/timesheet_tool.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tallyline;
using namespace tallyline::test_support;

namespace {

const FieldValues defaults{{"hours", ""}, {"client", ""}, {"project", ""}, {"person", ""}, {"date", ""},
    {"billable", ""}, {"rate", ""}, {"amount", ""}, {"task", ""}, {"description", ""}, {"start", ""}, {"end", ""},
    {"invoiced", ""}, {"currency", ""}, {"rate_default", "0"}, {"maxday", "12"}, {"decimal_comma", "no"},
    {"yes_no_any_language", "no"}};

const FieldValues sampleMapping{{"hours", "hours"}, {"client", "client"}, {"project", "project"}, {"person", "person"},
    {"date", "date"}, {"billable", "billable"}, {"rate", "rate"}, {"amount", ""}, {"task", ""}, {"description", ""},
    {"start", ""}, {"end", ""}, {"invoiced", ""}, {"currency", ""}, {"rate_default", "0"}, {"maxday", "12"},
    {"decimal_comma", "no"}, {"yes_no_any_language", "no"}};

// A Harvest detailed time report in a European locale.
constexpr std::string_view harvestExport
    = "Date,Client,Project,Task,Notes,Hours,Billable?,Invoiced?,First Name,Last Name,Employee?,Billable Rate,"
      "Billable Amount,Currency\n"
      "2026-11-02,Acme,Web,Design,Home,\"2,5\",Yes,No,Maren,Lind,Yes,\"95,0\",\"237,5\",EUR\n";

const InvoiceRules someRules{
    .rateRules = {{.scope = RateScope::client, .client = "Northwind", .project = "", .person = "", .rate = "120"}},
    .rulesReplaceFileRates = true,
    .rounding = {.incrementMinutes = 15, .direction = RoundingDirection::nearest, .unit = RoundingUnit::day}};

const TimeOptions someTimeOptions{.period = {.from = CalendarDate{2026, 11, 1}, .to = CalendarDate{2026, 11, 30}},
    .totalsBy = TimeBucket::week,
    .dateOrder = DateOrder::monthFirst};

// A file's period and date order: the totals by time are not the file's.
void forgetFileTimeOptions(WorkspaceState& s)
{
    s.timeOptions.period = {};
    s.timeOptions.dateOrder = DateOrder::auto_;
}

// Every field holding something: the sample with one option edited, invoice rules, a
// result, an error message and all three view settings.
void fillEveryField(Workspace& workspace)
{
    workspace.loadSample();
    workspace.setValue("rate_default", "30");
    workspace.setInvoiceRules(someRules);
    workspace.setTimeOptions(someTimeOptions);
    ASSERT_TRUE(await(workspace.runAnalysis()));
    await(workspace.loadFile("time", "", "empty.csv"));
    workspace.toggleFindingFilter(Severity::medium);
    workspace.selectTable(1);
    workspace.setRowQuery(" Maren ");
    ASSERT_TRUE(workspace.result());
    ASSERT_EQ(workspace.message(), "The file is empty.");
}

struct Event {
    const char* name;
    std::function<void(Workspace&)> start;
    // 1 for an operation on the UI thread; 2 for a load or a run, which notify when they
    // begin and when their outcome is applied; 3 for a value set before a run.
    std::size_t notifications;
    // The state after the event, from the state before it; the workspace is the one
    // after the event.
    std::function<void(WorkspaceState&, const Workspace&)> change;
};

const Event events[] = {
    {"loadSample", [](Workspace& w) { w.loadSample(); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.tables = {{"time", "sample-time.csv, 12 rows"}};
            s.fieldValues = sampleMapping;
            forgetFileTimeOptions(s);
            s.result.reset();
            s.message.reset();
        }},
    {"startOver", [](Workspace& w) { w.startOver(); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.tables.clear();
            s.fieldValues = defaults;
            s.timeOptions = {};
            s.result.reset();
            s.message.reset();
        }},
    {"loadFile succeeds",
        [](Workspace& w) { w.loadFile("time", "Person,Client,Duration\nMaren,Acme,2\n", "week.csv"); }, 2,
        [](WorkspaceState& s, const Workspace&) {
            s.tables["time"] = "week.csv, 1 rows";
            forgetFileTimeOptions(s);
            // Columns the new file still has keep their mapping; the others are guessed again.
            s.fieldValues = {{"hours", "duration"}, {"client", "client"}, {"project", ""}, {"person", "person"},
                {"date", ""}, {"billable", ""}, {"rate", ""}, {"amount", ""}, {"task", ""}, {"description", ""},
                {"start", ""}, {"end", ""}, {"invoiced", ""}, {"currency", ""}, {"rate_default", "30"},
                {"maxday", "12"}, {"decimal_comma", "no"}, {"yes_no_any_language", "no"}};
            s.result.reset();
            s.message.reset();
        }},
    {"loadFile of a known export", [](Workspace& w) { w.loadFile("time", std::string(harvestExport), "harvest.csv"); },
        2,
        [](WorkspaceState& s, const Workspace&) {
            s.tables["time"] = "harvest.csv, 1 rows";
            forgetFileTimeOptions(s);
            // Every column the export has, and its decimal commas; the options it does
            // not set stay.
            s.fieldValues = {{"hours", "hours"}, {"client", "client"}, {"project", "project"},
                {"person", "firstname+lastname"}, {"date", "date"}, {"billable", "billable"}, {"rate", "billablerate"},
                {"amount", "billableamount"}, {"task", "task"}, {"description", "notes"}, {"start", ""}, {"end", ""},
                {"invoiced", "invoiced"}, {"currency", "currency"}, {"rate_default", "30"}, {"maxday", "12"},
                {"decimal_comma", "yes"}, {"yes_no_any_language", "no"}};
            s.recognised = "harvest";
            // Its descriptions tell a copy from a second entry: the check is on.
            s.invoiceRules.entryChecks.checkOverlaps = true;
            s.result.reset();
            s.message.reset();
        }},
    {"loadFile fails", [](Workspace& w) { w.loadFile("time", "\xD0\xCF\x11\xE0", "legacy.xls"); }, 2,
        [](WorkspaceState& s, const Workspace&) {
            s.message = "Old .xls files are not supported. Save the file as .xlsx or .csv.";
        }},
    {"setValue", [](Workspace& w) { w.setValue("maxday", "8"); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.fieldValues["maxday"] = "8";
            s.result.reset();
        }},
    {"setInvoiceRules", [](Workspace& w) { w.setInvoiceRules({}); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.invoiceRules = {};
            s.result.reset();
        }},
    {"setTimeOptions", [](Workspace& w) { w.setTimeOptions({}); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.timeOptions = {};
            s.result.reset();
        }},
    {"runAnalysis succeeds", [](Workspace& w) { w.runAnalysis(); }, 2,
        [](WorkspaceState& s, const Workspace& w) {
            s.result = timesheetTool.analyze(w.loadedTables(), w.fieldValues(), w.invoiceRules(), w.timeOptions());
            s.message.reset();
            s.findingFilter.reset();
            s.tableIndex = 0;
            s.rowQuery.clear();
        }},
    {"runAnalysis fails",
        [](Workspace& w) {
            w.setValue("hours", "");
            w.runAnalysis();
        },
        3,
        [](WorkspaceState& s, const Workspace&) {
            s.fieldValues["hours"] = "";
            s.result.reset();
            s.message = "Choose the hours column.";
        }},
    {"toggleFindingFilter, same severity", [](Workspace& w) { w.toggleFindingFilter(Severity::medium); }, 1,
        [](WorkspaceState& s, const Workspace&) { s.findingFilter.reset(); }},
    {"toggleFindingFilter, other severity", [](Workspace& w) { w.toggleFindingFilter(Severity::info); }, 1,
        [](WorkspaceState& s, const Workspace&) { s.findingFilter = Severity::info; }},
    {"selectTable", [](Workspace& w) { w.selectTable(2); }, 1,
        [](WorkspaceState& s, const Workspace&) {
            s.tableIndex = 2;
            s.rowQuery.clear();
        }},
    {"setRowQuery", [](Workspace& w) { w.setRowQuery("  Tobin\t"); }, 1,
        [](WorkspaceState& s, const Workspace&) { s.rowQuery = "  Tobin\t"; }},
};

} // namespace

TEST(WorkspaceState, StartsEmptyWithTheDefaults)
{
    const Workspace workspace;
    WorkspaceState initial;
    initial.fieldValues = defaults;
    EXPECT_EQ(stateOf(workspace), initial);
    EXPECT_EQ(&workspace.descriptor(), &timesheetTool);
}

TEST(WorkspaceState, EachEventChangesOnlyWhatItNames)
{
    for (const Event& event : events) {
        SCOPED_TRACE(event.name);
        Workspace workspace;
        ASSERT_NO_FATAL_FAILURE(fillEveryField(workspace));
        const WorkspaceState before = stateOf(workspace);
        NotificationLog log(workspace);

        event.start(workspace);
        awaitNotifications(workspace, log, event.notifications);

        WorkspaceState after = before;
        event.change(after, workspace);
        ASSERT_EQ(log.states().size(), event.notifications);
        EXPECT_EQ(log.states().back(), after);
        EXPECT_EQ(stateOf(workspace), after);
        if (event.notifications == 2) {
            // A load or run that begins only raises `busy`.
            WorkspaceState begun = before;
            begun.busy = true;
            EXPECT_EQ(log.states().front(), begun);
        }
    }
}
