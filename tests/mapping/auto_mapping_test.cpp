/*
 * Checks how autoMap picks a column for each field of the timesheet tool, judging by a table's
 * headers and, where rows exist, by their values. Most tests build a table from a bare header
 * line, map it as the "time" input from the tool's default values, and compare the normalised
 * header that each field lands on. Other tests pin down header normalisation, the order in which
 * column keys are tried, how an earlier mapping survives a new file, and how first-name and
 * last-name columns are offered as one joined column.
 */
#include "analysis/timesheet_tool.h"
#include "mapping/auto_mapping.h"
#include "table_input/csv_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::ElementsAre;

namespace {

LoadedTable tableWithHeaders(std::string_view headerLine)
{
    std::string csv(headerLine);
    // One data row follows the header line, so the table has column names with a row beneath them.
    csv += "\nx";
    return buildLoadedTable(parseCsvRows(std::move(csv)), "t.csv", std::nullopt);
}

// Keeps only the seven column fields, so comparisons ignore option fields. at() throws if the
// mapping lacks one of them, and that fails the test.
FieldValues columnValues(const FieldValues& values)
{
    FieldValues columns;
    for (const char* key : {"hours", "client", "project", "person", "date", "billable", "rate"})
        columns[key] = values.at(key);
    return columns;
}

FieldValues mappingOf(std::string_view headerLine)
{
    return autoMap(timesheetTool, {{"time", tableWithHeaders(headerLine)}}, defaultFieldValues(timesheetTool));
}

} // namespace

TEST(AutoMapping, NormalisesHeaders)
{
    // Spaces at either end and inside are dropped, letters are lowercased and the underscore goes,
    // so "column_2" becomes "column2". A missing header becomes empty.
    EXPECT_EQ(normaliseHeader("  Start date "), "startdate");
    EXPECT_EQ(normaliseHeader("hourly rate"), "hourlyrate");
    EXPECT_EQ(normaliseHeader("column_2"), "column2");
    EXPECT_EQ(normaliseHeader(std::nullopt), "");
}

TEST(AutoMapping, TriesIntegerKeysFirstInNumericOrder)
{
    // Keys that read as integers come first, sorted by value so 10 follows 2. "007" and 4294967295
    // are not taken as integers, so they stay after "name" in header order.
    EXPECT_THAT(orderedKeys(tableWithHeaders("name,10,2,0,007,4294967295,4294967294")),
        ElementsAre("0", "2", "10", "4294967294", "name", "007", "4294967295"));
}

TEST(AutoMapping, MapsATrackerExport)
{
    // The expected rate is the "billable" column as well, so one column may serve two fields.
    EXPECT_EQ(columnValues(mappingOf("User,Client,Project,Start date,Duration,Billable")),
        (FieldValues{{"hours", "duration"}, {"client", "client"}, {"project", "project"}, {"person", "user"},
            {"date", "startdate"}, {"billable", "billable"}, {"rate", "billable"}}));
}

TEST(AutoMapping, MapsTheSampleToItsOwnColumns)
{
    const FieldValues values = mappingOf("date,client,project,person,hours,billable,rate");
    for (const char* key : {"hours", "client", "project", "person", "date", "billable", "rate"})
        EXPECT_EQ(values.at(key), key);
    EXPECT_EQ(values.at("rate_default"), "0");
    EXPECT_EQ(values.at("maxday"), "12");
}

TEST(AutoMapping, EarlierSynonymBeatsEarlierColumn)
{
    // "time entry" holds "time" (third synonym) but "spent hours" holds "hours" (first).
    EXPECT_EQ(mappingOf("Time entry,Spent hours").at("hours"), "spenthours");
    // An exact match of the primary text wins over any partial one.
    EXPECT_EQ(mappingOf("Hours total,Hours").at("hours"), "hours");
    // No header holds an hours word, so the field is left empty rather than given some column.
    EXPECT_EQ(mappingOf("Note,Memo").at("hours"), "");
}

TEST(AutoMapping, KeepsAMappingWhoseColumnStillExists)
{
    const LoadedTables first{{"time", tableWithHeaders("Hours,Worker,Client")}};
    FieldValues values = autoMap(timesheetTool, first, defaultFieldValues(timesheetTool));
    values["person"] = "worker"; // the user's choice
    values["client"] = "customer"; // a column the next file does not have
    const LoadedTables second{{"time", tableWithHeaders("Worker,Customer name,Hours")}};
    // The second file still has "worker", so the user's person pick is kept. "customer" is gone,
    // so client is mapped afresh from the new headers.
    const FieldValues remapped = autoMap(timesheetTool, second, values);
    EXPECT_EQ(remapped.at("person"), "worker");
    EXPECT_EQ(remapped.at("client"), "customername");
}

TEST(AutoMapping, LeavesFieldsAloneWithoutATable)
{
    FieldValues values = defaultFieldValues(timesheetTool);
    values["hours"] = "whatever";
    // With no table to read, autoMap keeps the value it was given, even one that names no column.
    EXPECT_EQ(autoMap(timesheetTool, {}, values).at("hours"), "whatever");
}

namespace {

// Takes whole CSV text with real rows, since the checks below depend on the values under each
// header.
FieldValues mappingOfCsv(std::string_view csv)
{
    const LoadedTables tables{{"time", buildLoadedTable(parseCsvRows(std::string(csv)), "t.csv", std::nullopt)}};
    return autoMap(timesheetTool, tables, defaultFieldValues(timesheetTool));
}

} // namespace

TEST(AutoMapping, PassesByPicksThatArePlainlyWrong)
{
    struct Case {
        const char* name;
        std::string_view csv;
        FieldValues expected; // hours, person, start and end
    };
    const Case cases[] = {
        // Every hours word names a clock time: the entries last from start to end.
        {"only start and end times", "Start Time,End Time,User\n09:00 AM,11:30 AM,Maren\n01:00 PM,02:00 PM,Tobin\n",
            {{"hours", ""}, {"person", "user"}, {"start", "starttime"}, {"end", "endtime"}}},
        {"a duration after the clock times", "Start Time,End Time,Time (h)\n09:00 AM,11:30 AM,2.5\n",
            {{"hours", "timeh"}, {"person", ""}, {"start", ""}, {"end", ""}}},
        // Without start and end columns a clock time is still the only hours there are.
        {"clock times alone", "Start Time,Client\n09:00 AM,Acme\n",
            {{"hours", "starttime"}, {"person", ""}, {"start", ""}, {"end", ""}}},
        {"an employee flag before the name", "Employee?,First Name,Hours\nYes,Maren,2\nNo,Tobin,1\n",
            {{"hours", "hours"}, {"person", "firstname"}, {"start", ""}, {"end", ""}}},
        {"a flag and no name", "Employee?,Hours\nYes,2\nNo,1\n",
            {{"hours", "hours"}, {"person", ""}, {"start", ""}, {"end", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the four keys a case lists are compared. A duration column takes hours away from
        // the clock times, and then start and end stay empty.
        const FieldValues values = mappingOfCsv(c.csv);
        for (const auto& [key, column] : c.expected)
            EXPECT_EQ(values.at(key), column) << key;
    }
}

TEST(AutoMapping, OffersANameSplitInTwoAsOneColumn)
{
    // The joined key puts the first-name column before the surname whatever their order in the
    // file, and it needs both columns.
    EXPECT_EQ(joinedNameColumns(tableWithHeaders("Date,First Name,Last Name,Hours")), "firstname+lastname");
    EXPECT_EQ(joinedNameColumns(tableWithHeaders("Surname,Given name")), "givenname+surname");
    EXPECT_EQ(joinedNameColumns(tableWithHeaders("First Name,Hours")), std::nullopt);

    // A joined name the next file still has is kept, like any other column.
    FieldValues values = defaultFieldValues(timesheetTool);
    values["person"] = "firstname+lastname";
    const LoadedTables same{{"time", tableWithHeaders("First Name,Last Name,Hours")}};
    EXPECT_EQ(autoMap(timesheetTool, same, values).at("person"), "firstname+lastname");
    const LoadedTables other{{"time", tableWithHeaders("First Name,Hours")}};
    // With the last-name column gone, the joined pick no longer exists, so person falls back to
    // the first-name column.
    EXPECT_EQ(autoMap(timesheetTool, other, values).at("person"), "firstname");
}
