// Real export shapes through the command line: a known tracker's export gives the
// totals the tracker itself bills with no option; without its recognition, the readable
// output names the change that makes them right.

#include "analysis/timesheet_tool.h"
#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace tallyline;
using testing::HasSubstr;
using testing::Not;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Holds three views of one run that the tests compare: the readable text, the JSON document, and
// the rows of the first result table, which the cases treat as the per-client totals.
struct Outcome {
    std::string text;
    std::string json;
    Rows clientRows;
};

// Follows the command's steps without printing anything: parse the arguments, load the one input,
// resolve the mapping and time settings, analyse, and then render both text and JSON from that
// single result. The invoice-rules argument is left empty, so tests that need the rules and checks
// the command line builds use readableOutput instead.
Outcome analyze(std::vector<std::string> arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    // The input is stored under "time", and the text rendering below reads it back by that name.
    const LoadedTables tables{{"time", loadCommandLineInput(line)}};
    const CommandLineReading reading = commandLineReading(line, tables);
    const FieldValues& values = reading.fieldValues;
    const AnalysisResult result = timesheetTool.analyze(tables, values, {}, reading.time);
    // Assumes the result has at least one table. Its rows are the client table that the cases list
    // as Client, Hours, Billable hours, Billable share, Value.
    return {analysisText(tables.at("time"), values, result, reading.time.dateOrder, reading.recognised),
        analysisJson(values, result, {}, reading.recognised), result.tables.front().rows};
}

// The readable output with the invoice rules and checks the command line gives.
std::string readableOutput(const std::vector<std::string>& arguments)
{
    // Goes through runAnalyzeCommand, the command's own path. Any UsageError it throws reaches the
    // caller, which the --leave-out test depends on.
    const CommandLine line = parseCommandLine(arguments);
    std::ostringstream out;
    runAnalyzeCommand(line, loadCommandLineInput(line), out);
    return out.str();
}

// Takes the rows by value and sorts that copy. This lets a comparison ignore row order where a
// recognised export may list clients differently from the expected case.
Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::string fixture(const char* name)
{
    // TALLYLINE_FIXTURES_DIR is set at build time, and the export files sit in its exports
    // subdirectory.
    return std::string(TALLYLINE_FIXTURES_DIR) + "/exports/" + name;
}

} // namespace

// The exports in each tracker's own column order and spelling; the other exports'
// totals are checked with and without their recognition below.
TEST(ExportShapes, EachTrackersExportGivesTheTrackersOwnTotalsWithNoOption)
{
    // file names the fixture, recognised is the phrase that must follow "Recognised: ", and
    // clientRows is the expected client table in any order.
    struct Case {
        const char* file;
        const char* recognised;
        Rows clientRows; // Client, Hours, Billable hours, Billable share, Value
    };
    const Case cases[] = {
        {"toggl-detailed.csv", "a Toggl Track detailed report",
            {{"Lumen Studio", "4.75", "4.75", "100.0%", "427.50"}, {"Harbor Dental", "3.00", "2.50", "83.3%", "212.50"},
                {"(no client)", "0.75", "0.00", "0.0%", "0.00"}}},
        {"clockify-detailed.csv", "a Clockify detailed report",
            {{"Acme Corp", "3.50", "2.50", "71.4%", "237.50"}, {"Bolt Ltd", "7.75", "7.75", "100.0%", "620.00"}}},
        {"clockify-detailed.xlsx", "a Clockify detailed report",
            {{"Acme Corp", "3.50", "2.50", "71.4%", "237.50"}, {"Bolt Ltd", "7.75", "7.75", "100.0%", "620.00"}}},
        // Start and end times only: hours from one to the other, past midnight too.
        {"clockify-start-end.csv", "a Clockify detailed report",
            {{"Acme Corp", "3.50", "2.50", "71.4%", "237.50"}, {"Bolt Ltd", "7.25", "7.25", "100.0%", "580.00"}}},
        // One entry was invoiced last month.
        {"harvest-detailed.csv", "a Harvest detailed time report",
            {{"Orbit Labs", "3.75", "2.25", "60.0%", "270.00"}, {"Kestrel & Sons", "5.00", "4.75", "95.0%", "475.00"}}},
        // A fixed price bills the same for any duration.
        {"kimai-export.csv", "a Kimai timesheet export",
            {{"Bolt GmbH", "3.50", "2.50", "71.4%", "237.50"}, {"Cedar AG", "5.75", "5.75", "100.0%", "490.00"}}},
        // Tempo bills hours, not money: a worklog billed at 0 hours is not billable.
        {"tempo-worklogs.csv", "a Tempo worklog export from Jira",
            {{"Acme Corp", "4.50", "4.50", "100.0%", "0.00"}, {"(no client)", "1.00", "0.00", "0.0%", "0.00"},
                {"Bolt Ltd", "4.00", "4.00", "100.0%", "0.00"}}},
        {"solidtime-detailed.csv", "a solidtime detailed export",
            {{"Acme Corp", "3.50", "2.50", "71.4%", "0.00"}, {"Bolt Ltd", "3.25", "3.25", "100.0%", "0.00"}}},
    };
    // Each case passes only the file, so the totals must come from recognition alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Outcome outcome = analyze({"analyze", fixture(c.file)});
        // The expected text places the recognition line between the row-count header and the
        // Columns section, so its position is checked as well.
        EXPECT_THAT(outcome.text,
            HasSubstr(" rows)\nRecognised: " + std::string(c.recognised) + ". Columns set for it.\n\nColumns\n"));
        EXPECT_EQ(sorted(outcome.clientRows), sorted(c.clientRows));
    }
}

TEST(ExportShapes, TheSuggestedOptionsGiveTheTrackersOwnTotalsAsTheRecognitionDoes)
{
    // suggested holds each option exactly as the readable output prints it: one flag, then at most
    // one value after a single space.
    struct Case {
        const char* file;
        std::vector<std::string> suggested; // each printed by the readable output
        Rows clientRows; // Client, Hours, Billable hours, Billable share, Value
    };
    const Case cases[] = {
        {"kimai-like.csv", {"--map client=customer", "--map rate=hourlyprice"},
            {{"Bolt Ltd", "10.25", "10.25", "100.0%", "820.00"}, {"Acme Corp", "5.00", "4.00", "80.0%", "380.00"},
                {"Cedar Legal", "3.25", "1.25", "38.5%", "150.00"}}},
        {"kimai-like.csv", {"--map client=customer", "--map amount=price"},
            {{"Bolt Ltd", "10.25", "10.25", "100.0%", "820.00"}, {"Acme Corp", "5.00", "4.00", "80.0%", "380.00"},
                {"Cedar Legal", "3.25", "1.25", "38.5%", "150.00"}}},
        // The person is the first name, past the yes/no "Employee?" column.
        {"harvest-like.csv", {"--decimal-comma"},
            {{"Bolt AG", "9.75", "9.75", "100.0%", "780.00"}, {"Cedar KG", "6.00", "6.00", "100.0%", "660.00"},
                {"Acme GmbH", "4.50", "4.50", "100.0%", "427.50"}, {"Intern", "1.50", "0.00", "0.0%", "0.00"}}},
        {"toggl-like.csv", {"--map amount=amountusd"},
            {{"Bolt Ltd", "5.75", "5.75", "100.0%", "460.00"}, {"Cedar Legal", "2.25", "2.25", "100.0%", "270.00"},
                {"Acme Corp", "3.00", "2.50", "83.3%", "187.50"}, {"(no client)", "0.75", "0.00", "0.0%", "0.00"}}},
        {"clockify-like.csv", {"--yes-no-any-language"},
            {{"Cedar KG", "3.00", "3.00", "100.0%", "330.00"}, {"Bolt AG", "6.00", "4.00", "66.7%", "320.00"},
                {"Acme GmbH", "3.50", "2.50", "71.4%", "237.50"}}},
        {"tempo-like.csv", {"--decimal-comma"},
            {{"Acme Corp", "4.00", "4.00", "100.0%", "0.00"}, {"Bolt Ltd", "7.50", "7.50", "100.0%", "0.00"},
                {"(no client)", "1.00", "0.00", "0.0%", "0.00"}, {"Cedar Legal", "2.75", "2.25", "81.8%", "0.00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With --no-recognise the file is read plainly. Its totals must differ, and its text must
        // print the suggestions.
        const Outcome before = analyze({"analyze", fixture(c.file), "--no-recognise"});
        EXPECT_THAT(before.text, Not(HasSubstr("Recognised")));
        std::vector<std::string> arguments = {"analyze", fixture(c.file), "--no-recognise"};
        for (const std::string& option : c.suggested) {
            // Each suggestion has to end a line of its own, preceded by ": ".
            EXPECT_THAT(before.text, HasSubstr(": " + option + "\n"));
            // Splits a printed suggestion such as "--map client=customer" at its first space into
            // "--map" and "client=customer", the two arguments the parser expects. A bare flag
            // such as "--decimal-comma" has no space, so substr keeps the whole string and nothing
            // more is pushed.
            const auto space = option.find(' ');
            arguments.push_back(option.substr(0, space));
            if (space != std::string::npos)
                arguments.push_back(option.substr(space + 1));
        }
        // Guards the case itself: if the plain reading already gave the right rows, the suggested
        // options would prove nothing.
        EXPECT_NE(before.clientRows, c.clientRows);
        const Outcome after = analyze(arguments);
        // Unlike the recognised run below, this comparison also checks row order.
        EXPECT_EQ(after.clientRows, c.clientRows);
        // Recognised, the export needs no option; its rows come in the order of its
        // own columns' reading, which the plain mapping may not share.
        EXPECT_EQ(sorted(analyze({"analyze", fixture(c.file)}).clientRows), sorted(c.clientRows));
    }
}

TEST(ExportShapes, ARecognisedExportReadsItsDatesAsTheTrackerWritesThem)
{
    // 03/02/2026 to 03/04/2026 could be either way: Clockify writes the month first.
    const std::string file = fixture("clockify-detailed.csv");
    // Read month first, every entry falls in March, and the March total of 11.25 equals the 3.50 +
    // 7.75 hours that the first test expects for this file.
    EXPECT_THAT(readableOutput({"analyze", file, "--month", "2026-03"}), HasSubstr("  Hours logged        11.25\n"));
    // With no --month, the text still warns about the ambiguity and shows one date with the
    // reading it was given.
    EXPECT_THAT(readableOutput({"analyze", file}),
        HasSubstr("! No date shows whether the day or the month comes first: 03/02/2026 is read month first, as "
                  "2026-03-02.\n"));
    // The user's order wins, as does the file's own without the recognition.
    EXPECT_THAT(readableOutput({"analyze", file, "--month", "2026-02", "--date-order", "day-first"}),
        HasSubstr("  Hours logged        3.50\n"));
    // Day first, only 3.50 of the 11.25 hours land in February. Without recognition the same 3.50
    // comes out, so the plain reading also puts the day first.
    EXPECT_THAT(readableOutput({"analyze", file, "--month", "2026-02", "--no-recognise"}),
        HasSubstr("  Hours logged        3.50\n"));
}

TEST(ExportShapes, TheJsonNamesTheExportRecognised)
{
    const Outcome harvest = analyze({"analyze", fixture("harvest-detailed.csv"), "--json"});
    // "recognised" opens the document, ahead of "mapping", and is written only for a recognised
    // export.
    EXPECT_TRUE(harvest.json.starts_with("{\n  \"recognised\": \"harvest\",\n  \"mapping\": {\n"));
    // The person field maps to two columns joined by "+", so each person appears as first and last
    // name together, as the name checked next shows.
    EXPECT_THAT(harvest.json, HasSubstr("    \"person\": \"firstname+lastname\",\n"));
    EXPECT_THAT(harvest.json, HasSubstr("\"Sam Lee\""));
    const Outcome plain = analyze({"analyze", fixture("harvest-detailed.csv"), "--json", "--no-recognise"});
    // With --no-recognise the key is left out, and the document opens straight with "mapping".
    EXPECT_TRUE(plain.json.starts_with("{\n  \"mapping\": {\n"));
}

TEST(ExportShapes, TheAmountIsInTheJsonMappingOnlyWhenSet)
{
    const Outcome unset = analyze({"analyze", fixture("toggl-like.csv"), "--json", "--no-recognise"});
    // With no amount mapped, "rate" is the last key, so it has no trailing comma and the object
    // closes right after it.
    EXPECT_THAT(unset.json, HasSubstr("    \"rate\": \"billable\"\n  },\n"));
    EXPECT_THAT(unset.json, Not(HasSubstr("\"amount\": \"")));
    const Outcome set
        = analyze({"analyze", fixture("toggl-like.csv"), "--json", "--no-recognise", "--map", "amount=amountusd"});
    // Once the amount is set, it follows "rate", which now gains the comma.
    EXPECT_THAT(set.json, HasSubstr("    \"rate\": \"billable\",\n    \"amount\": \"amountusd\"\n  },\n"));
}

TEST(ExportShapes, TheReadableOutputShowsTheNewSettingsOnlyWhenTheyAreOn)
{
    // --sample uses the built-in sample with default settings, so none of the three settings lines
    // may appear.
    const Outcome plain = analyze({"analyze", "--sample"});
    EXPECT_THAT(plain.text, Not(HasSubstr("Billable amount")));
    EXPECT_THAT(plain.text, Not(HasSubstr("decimal comma")));
    EXPECT_THAT(plain.text, Not(HasSubstr("every language")));
    // Each of the three options adds its own line to the settings block of the readable text.
    const Outcome set
        = analyze({"analyze", "--sample", "--decimal-comma", "--map", "amount=rate", "--yes-no-any-language"});
    EXPECT_THAT(set.text, HasSubstr("  Billable amount                 rate\n"));
    EXPECT_THAT(set.text, HasSubstr("  Numbers use a decimal comma     yes\n"));
    EXPECT_THAT(set.text, HasSubstr("  Read yes/no in every language   yes\n"));
}

TEST(ExportShapes, TimeBilledTwiceIsFoundOnceItsColumnsAreMapped)
{
    const std::string file = fixture("billed-twice.csv");
    // The four mappings that the plain reading suggests, stored as flag-value pairs so they can be
    // appended to an argument list.
    const std::vector<std::string> maps = {
        "--map", "start=starttime", "--map", "end=endtime", "--map", "invoiced=invoiced", "--map", "currency=currency"};
    const std::string before = readableOutput({"analyze", file, "--no-recognise"});
    // Each mapping must be offered on a suggestion line of its own.
    for (const char* field : {"start=starttime", "end=endtime", "invoiced=invoiced", "currency=currency"})
        EXPECT_THAT(before, HasSubstr(std::string(": --map ") + field + "\n"));
    // Before mapping, nothing is left out or flagged. After mapping, 612.50 already invoiced is
    // left out, which gives the 1,637.50 expected below (2,250.00 - 612.50).
    EXPECT_THAT(before, HasSubstr("  Value to invoice    2,250.00\n"));

    // Recognised, the export maps the four columns itself.
    for (const bool recognised : {false, true}) {
        SCOPED_TRACE(recognised ? "recognised" : "mapped by hand");
        std::vector<std::string> checked = {"analyze", file, "--check-overlaps"};
        if (!recognised) {
            // --no-recognise goes with the maps so that the hand mapping, not recognition,
            // supplies the four columns.
            checked.push_back("--no-recognise");
            checked.insert(checked.end(), maps.begin(), maps.end());
        }
        const std::string after = readableOutput(checked);
        // Worked numbers: the extra copy of row 5 is 2.50 hours worth 237.50 (95.00 an hour), and
        // the 0.50-hour overlap is worth 47.50 at the same 95.00. The currency parts, 675.00 +
        // 962.50, add up to the 1,637.50 to invoice.
        for (const char* line :
            {"  Value to invoice    1,637.50\n",
                "  [high]   Entries logged twice  237.50\n           1 extra copy adds 2.50 billable hours, worth "
                "237.50.\n",
                "  [high]   Overlapping entries  47.50\n           1 pair of entries overlap: 0.50 hours billed twice, "
                "worth "
                "47.50 at the lower rate; 1 billed to two clients.\n",
                "  [high]   Amounts in several currencies were added together\n           Value by currency: USD "
                "675.00, EUR 962.50.\n",
                "  [info]   Already invoiced  612.50\n           3 entries already invoiced were left out: 7.00 "
                "billable hours, worth 612.50.\n",
                "  [high]   6    11/03/2026  Acme Corp   Maren   2.50   Logged twice: same as row 5\n",
                "  [high]   7    11/03/2026  Birch Bank  Maren   1.50   Overlaps row 5: billed to two clients\n"}) {
            EXPECT_THAT(after, HasSubstr(line));
        }

        // Leaving out row 6 drops the duplicate: 1,637.50 - 237.50 = 1,400.00. The "logged twice"
        // finding disappears because its copy is gone.
        checked.insert(checked.end(), {"--leave-out", "6"});
        const std::string leftOut = readableOutput(checked);
        EXPECT_THAT(leftOut, HasSubstr("  Value to invoice    1,400.00\n"));
        EXPECT_THAT(leftOut, HasSubstr("           Left out: row 6 (2.50 hours)\n"));
        EXPECT_THAT(leftOut, Not(HasSubstr("Entries logged twice")));
    }

    EXPECT_THAT(
        [&] {
            // Row 6 exists but row 12 does not, so the whole list is refused with a UsageError
            // that names the file.
            readableOutput({"analyze", file, "--leave-out", "6,12"});
        },
        testing::ThrowsMessage<UsageError>(
            testing::StrEq("--leave-out names row 12, which is not a data row of billed-twice.csv.")));
}

TEST(ExportShapes, TheCheckForEntriesLoggedTwiceIsOnForARecognisedExport)
{
    const std::string file = fixture("billed-twice.csv");
    const std::string twice = "  [high]   Entries logged twice  237.50\n";
    // For a recognised export the overlap check is on by default, so the duplicate finding appears
    // with no option.
    EXPECT_THAT(readableOutput({"analyze", file}), HasSubstr(twice));
    // --no-check-overlaps turns the check off even for a recognised export.
    EXPECT_THAT(readableOutput({"analyze", file, "--no-check-overlaps"}), Not(HasSubstr(twice)));
    // Without recognition the check stays off unless it is asked for.
    EXPECT_THAT(readableOutput({"analyze", file, "--no-recognise"}), Not(HasSubstr(twice)));
    // An empty value after "description=" unmaps that column. This line is parsed with it, and the
    // default line below without it.
    const CommandLine line = parseCommandLine({"analyze", fixture("tempo-like.csv"), "--map", "description="});
    const LoadedTables tables{{"time", loadCommandLineInput(line)}};
    // Both readings share one loaded table, so only the arguments differ between them.
    EXPECT_TRUE(commandLineReading(parseCommandLine({"analyze", fixture("tempo-like.csv")}), tables).checksOverlaps);
    EXPECT_TRUE(commandLineReading(line, tables).checksOverlaps) << "the export's own columns decide";
    const LoadedTables plain{{"time", loadCommandLineInput(parseCommandLine({"analyze", "--sample"}))}};
    // The built-in sample is not a recognised export, so the check is off until --check-overlaps
    // asks for it.
    EXPECT_FALSE(commandLineReading(parseCommandLine({"analyze", "--sample"}), plain).checksOverlaps);
    EXPECT_TRUE(
        commandLineReading(parseCommandLine({"analyze", "--sample", "--check-overlaps"}), plain).checksOverlaps);
    EXPECT_THAT(
        [] {
            // The two flags are refused by the parser itself, before any file is read.
            parseCommandLine({"analyze", "--sample", "--check-overlaps", "--no-check-overlaps"});
        },
        testing::ThrowsMessage<UsageError>(
            testing::StrEq("--check-overlaps cannot be given with --no-check-overlaps.")));
}

TEST(ExportShapes, ClockTimesInTheHoursColumnPointToStartAndEnd)
{
    const std::string file = fixture("billed-twice.csv");
    // Mapping a clock-time column as hours brings up a warning and a suggestion that clears hours
    // and maps start and end instead.
    const std::string wrong = readableOutput({"analyze", file, "--no-recognise", "--map", "hours=starttime"});
    EXPECT_THAT(wrong, HasSubstr("! These values are times of day, not durations.\n"));
    EXPECT_THAT(wrong,
        HasSubstr("\u2192 Count hours from start to end: --map hours= --map start=starttime --map "
                  "end=endtime\n"));
    // The empty "hours=" unmaps the hours column, so each duration comes from the gap between
    // start and end.
    const std::string fromTimes = readableOutput(
        {"analyze", file, "--no-recognise", "--map", "hours=", "--map", "start=starttime", "--map", "end=endtime"});
    const std::string fromDurations = readableOutput({"analyze", file, "--no-recognise"});
    // Compares the text from "Hours logged" onward, so the header lines describing the mapping may
    // differ while the totals must not.
    const auto totals = [](const std::string& text) { return text.substr(text.find("  Hours logged")); };
    EXPECT_EQ(totals(fromTimes), totals(fromDurations));
}
