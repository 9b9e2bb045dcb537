// Each tracker's detailed export, in the tracker's own column order and spelling, maps
// itself; every other header set is left to the automatic mapping.

#include "analysis/timesheet_tool.h"
#include "export_table.h"
#include "mapping/auto_mapping.h"
#include "mapping/known_shapes.h"
#include "table_input/file_intake.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace tallyline;
using namespace tallyline::mapping_test;

namespace {

// Reads the whole fixture in binary mode from the directory that TALLYLINE_FIXTURES_DIR names, and
// passes the bytes to loadTable with the relative path. The same helper serves CSV and workbook
// fixtures.
LoadedTable fixture(const std::string& path)
{
    std::ifstream file(std::string(TALLYLINE_FIXTURES_DIR) + "/" + path, std::ios::binary);
    // A file that cannot be opened leaves bytes empty, since the stream iterators then read
    // nothing.
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return loadTable(std::move(bytes), path);
}

std::optional<Recognition> recognised(const LoadedTable& table)
{
    // Recognition starts from the tool's defaults. nullopt means no known shape matched.
    return recogniseShape(timesheetTool, table, defaultFieldValues(timesheetTool));
}

// The column fields in descriptor order: hours, client, project, person, date, billable,
// rate, amount, task, description, start, end, invoiced, currency.
using Columns = std::vector<std::string>;

// Collects the column fields in descriptor order. at() throws if the values lack one, and that
// fails the test.
Columns columnsOf(const FieldValues& values)
{
    Columns columns;
    for (const FieldSpec& field : timesheetTool.fields) {
        if (field.kind == OptionKind::column)
            columns.push_back(values.at(std::string(field.key)));
    }
    return columns;
}

} // namespace

TEST(KnownShapes, EachTrackersDetailedExportMapsEveryFieldItHas)
{
    struct Case {
        const char* file;
        const char* shape;
        Columns columns;
        // Decimal comma and yes/no in every language.
        const char* decimalComma = "no";
        const char* yesNoAnyLanguage = "no";
        // These defaults are the expectations of most cases: both options off and the automatic
        // date order.
        DateOrder dateOrder = DateOrder::auto_;
    };
    // Each case has fourteen entries, empty where the shape gives the field no column. One column
    // may fill two fields, as start does for both date and start in the last case. A name split in
    // two is mapped as the joined first+last key.
    const Case cases[] = {
        {"exports/toggl-detailed.csv", "toggl",
            {"duration", "client", "project", "user", "startdate", "billable", "", "amounteur", "task", "description",
                "starttime", "endtime", "", ""}},
        {"exports/toggl-like.csv", "toggl",
            {"duration", "client", "project", "user", "startdate", "billable", "", "amountusd", "task", "description",
                "starttime", "endtime", "", ""}},
        // Every date could be either way: the dates read as Clockify writes them by default.
        {"exports/clockify-detailed.csv", "clockify",
            {"durationdecimal", "client", "project", "user", "startdate", "billable", "billablerateusd",
                "billableamountusd", "task", "description", "starttime", "endtime", "", ""},
            "no", "no", DateOrder::monthFirst},
        // The same rows in a workbook, whose dates are dates.
        {"exports/clockify-detailed.xlsx", "clockify",
            {"durationdecimal", "client", "project", "user", "startdate", "billable", "billablerateusd",
                "billableamountusd", "task", "description", "starttime", "endtime", "", ""}},
        // No duration: each entry lasts from its start to its end.
        {"exports/clockify-start-end.csv", "clockify",
            {"", "client", "project", "user", "startdate", "billable", "billablerateusd", "", "", "description",
                "starttime", "endtime", "", ""},
            "no", "no", DateOrder::monthFirst},
        {"exports/clockify-like.csv", "clockify",
            {"durationdecimal", "client", "project", "user", "startdate", "billable", "billablerateeur", "", "",
                "description", "", "", "", ""},
            "no", "yes"},
        {"exports/billed-twice.csv", "clockify",
            {"durationdecimal", "client", "project", "user", "startdate", "billable", "billablerate", "", "",
                "description", "starttime", "endtime", "invoiced", "currency"},
            "no", "no", DateOrder::monthFirst},
        {"exports/harvest-detailed.csv", "harvest",
            {"hours", "client", "project", "firstname+lastname", "date", "billable", "billablerate", "billableamount",
                "task", "notes", "", "", "invoiced", "currency"}},
        {"exports/harvest-like.csv", "harvest",
            {"hours", "client", "project", "firstname+lastname", "date", "billable", "billablerate", "billableamount",
                "task", "notes", "", "", "invoiced", "currency"},
            "yes"},
        {"exports/kimai-export.csv", "kimai",
            {"duration", "customer", "project", "name", "date", "billable", "hourlyprice", "price", "activity",
                "description", "from", "to", "", "currency"}},
        {"exports/kimai-like.csv", "kimai",
            {"duration", "customer", "project", "user", "date", "billable", "hourlyprice", "price", "activity",
                "description", "from", "to", "", ""}},
        {"exports/tempo-worklogs.csv", "tempo",
            {"hours", "accountcustomer", "projectname", "fullname", "workdate", "billedhours", "", "", "issuesummary",
                "workdescription", "", "", "", ""}},
        {"exports/tempo-like.csv", "tempo",
            {"hours", "accountcustomer", "accountname", "fullname", "workdate", "billedhours", "", "", "issuesummary",
                "workdescription", "", "", "", ""},
            "yes"},
        {"exports/solidtime-detailed.csv", "solidtime",
            {"durationdecimal", "client", "project", "user", "start", "billable", "", "", "task", "description",
                "start", "end", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<Recognition> recognition = recognised(fixture(c.file));
        // ASSERT_TRUE returns from the test on failure, so a fixture that is not recognised also
        // skips the cases after it.
        ASSERT_TRUE(recognition);
        EXPECT_EQ(recognition->shape->id, c.shape);
        EXPECT_EQ(columnsOf(recognition->fieldValues), c.columns);
        // Each case expects the two options as the strings "yes" or "no", and every case expects
        // maxday at its default of 12.
        EXPECT_EQ(recognition->fieldValues.at("decimal_comma"), c.decimalComma);
        EXPECT_EQ(recognition->fieldValues.at("yes_no_any_language"), c.yesNoAnyLanguage);
        EXPECT_EQ(recognition->fieldValues.at("maxday"), "12");
        // Fixtures whose dates never settle the order expect the shape's own order. The rest keep
        // the automatic one.
        EXPECT_EQ(recognition->dateOrder, c.dateOrder);
    }
}

TEST(KnownShapes, OtherHeaderSetsAreNoKnownShape)
{
    struct Case {
        const char* name;
        std::string_view csv;
    };
    // Close misses count too: start and end with a duration not in decimal form, a known header
    // set crowded by five extra columns, and a name split in two without an hours column.
    const Case cases[] = {
        {"the sample", timesheetTool.inputs.front().sampleCsv},
        {"a sheet kept by hand", "Date,Customer,Job,Staff,Time,Billable,Rate,Notes\n2026-11-02,A,B,C,1,yes,40,x\n"},
        {"the benchmark's export",
            "Date,Client,Project,User,Duration,Billable,Hourly Rate (EUR),Description\n"
            "2026-11-02,A,B,C,1,yes,40,x\n"},
        {"start and end without solidtime's decimal duration",
            "Description,Project,User,Start,End,Duration\n"
            "x,A,C,2026-11-02 09:00,2026-11-02 10:00,1:00\n"},
        {"Toggl's columns beside too many of a spreadsheet's own",
            "User,Client,Project,Start date,Start time,Duration,Budget,Phase,Invoice no,Approver,Cost centre\n"
            "C,A,B,2026-11-02,09:00:00,01:00:00,1,2,3,4,5\n"},
        {"a name split in two, without hours", "First Name,Last Name,Time\nMaren,Lind,2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recognised(tableOf(c.csv)), std::nullopt);
    }
    // Hand-kept sheets and workbooks written by spreadsheet libraries must not match any shape
    // either.
    for (const char* file : {"hand-kept/month.csv", "xlsx/openpyxl-timesheet.xlsx", "xlsx/xlsxwriter-timesheet.xlsx",
             "xlsx/libreoffice-timesheet.xlsx"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(recognised(fixture(file)), std::nullopt);
    }
}

TEST(KnownShapes, ToleratesAFewColumnsOfTheirOwn)
{
    // Custom fields, a reordered export and a currency in the header keep the shape.
    const std::optional<Recognition> recognition
        = recognised(tableOf("Duration,Start date,Client,User,Start time,Project,Amount (GBP),Team,Billable\n"
                             "01:00:00,2026-11-02,A,C,09:00:00,B,90.00,Blue,Yes\n"));
    // One extra column is tolerated where five were not, and the amount header keeps its currency
    // in the key.
    ASSERT_TRUE(recognition);
    EXPECT_EQ(recognition->shape->id, "toggl");
    EXPECT_EQ(recognition->fieldValues.at("amount"), "amountgbp");
    // Another tracker's column besides the shape's own is left alone.
    EXPECT_EQ(recognition->fieldValues.at("rate"), "");
}

TEST(KnownShapes, DatesTheFileSettlesKeepTheAutomaticOrder)
{
    const std::optional<Recognition> dayFirst
        = recognised(tableOf("Project,Client,User,Billable,Start Date,Duration (decimal)\n"
                             "Web,Acme,Maren,Yes,19/02/2026,1.00\nWeb,Acme,Maren,Yes,03/02/2026,2.00\n"));
    ASSERT_TRUE(dayFirst);
    // A day past 12 settles the order, so recognition leaves the automatic order in place.
    EXPECT_EQ(dayFirst->dateOrder, DateOrder::auto_);
    const std::optional<Recognition> undecided
        = recognised(tableOf("Issue Key,Hours,Work date,Full name\nA-1,1,03/02/2026,Maren\n"));
    ASSERT_TRUE(undecided);
    // With only an ambiguous date, the shape's own order is chosen, here day first.
    EXPECT_EQ(undecided->dateOrder, DateOrder::dayFirst);
}

TEST(KnownShapes, KeepTheOptionsTheyDoNotSet)
{
    FieldValues values = defaultFieldValues(timesheetTool);
    // Options and a column pick are changed from the defaults before recognition, to see which of
    // them it overwrites.
    values["rate_default"] = "70";
    values["decimal_comma"] = "yes";
    values["client"] = "somewhere";
    const std::optional<Recognition> recognition
        = recogniseShape(timesheetTool, fixture("exports/toggl-like.csv"), values);
    ASSERT_TRUE(recognition);
    EXPECT_EQ(recognition->fieldValues.at("rate_default"), "70");
    EXPECT_EQ(recognition->fieldValues.at("decimal_comma"), "yes");
    // Options the shape does not set survive recognition, while column fields are replaced, so the
    // made-up client pick gives way to the shape's own column.
    EXPECT_EQ(recognition->fieldValues.at("client"), "client");
}

TEST(KnownShapes, SayWhatTheyRecognised)
{
    std::vector<std::string> sentences;
    // One sentence per entry of knownShapes, in its order. The expected list pins down both the
    // count and the order.
    for (const KnownShape& shape : knownShapes())
        sentences.push_back(recognisedSentence(shape));
    EXPECT_EQ(sentences,
        (std::vector<std::string>{"Recognised: a Toggl Track detailed report. Columns set for it.",
            "Recognised: a Clockify detailed report. Columns set for it.",
            "Recognised: a Harvest detailed time report. Columns set for it.",
            "Recognised: a Kimai timesheet export. Columns set for it.",
            "Recognised: a Tempo worklog export from Jira. Columns set for it.",
            "Recognised: a solidtime detailed export. Columns set for it."}));
}
