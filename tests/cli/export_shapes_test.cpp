// Real export shapes through the command line: the readable output names the change
// that makes the totals right, and with it applied the client totals are the ones the
// tracker itself reports.

#include "analysis/timesheet_tool.h"
#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tallyline;
using testing::HasSubstr;
using testing::Not;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct Outcome {
    std::string text;
    std::string json;
    Rows clientRows;
};

Outcome analyze(std::vector<std::string> arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    const LoadedTables tables{{"time", loadCommandLineInput(line)}};
    const FieldValues values = commandLineFieldValues(line, tables);
    const AnalysisResult result = timesheetTool.analyze(tables, values, {}, {});
    return {analysisText(tables.at("time"), values, result), analysisJson(values, result), result.tables.front().rows};
}

// The readable output with the invoice rules and checks the command line gives.
std::string readableOutput(const std::vector<std::string>& arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    std::ostringstream out;
    runAnalyzeCommand(line, loadCommandLineInput(line), out);
    return out.str();
}

std::string fixture(const char* name)
{
    return std::string(TALLYLINE_FIXTURES_DIR) + "/exports/" + name;
}

} // namespace

TEST(ExportShapes, TheSuggestedOptionsGiveTheTrackersOwnTotals)
{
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
        {"harvest-like.csv", {"--decimal-comma", "--map person=firstname"},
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
        const Outcome before = analyze({"analyze", fixture(c.file)});
        std::vector<std::string> arguments = {"analyze", fixture(c.file)};
        for (const std::string& option : c.suggested) {
            EXPECT_THAT(before.text, HasSubstr(": " + option + "\n"));
            const auto space = option.find(' ');
            arguments.push_back(option.substr(0, space));
            if (space != std::string::npos)
                arguments.push_back(option.substr(space + 1));
        }
        EXPECT_NE(before.clientRows, c.clientRows);
        const Outcome after = analyze(arguments);
        EXPECT_EQ(after.clientRows, c.clientRows);
    }
}

TEST(ExportShapes, TheAmountIsInTheJsonMappingOnlyWhenSet)
{
    const Outcome unset = analyze({"analyze", fixture("toggl-like.csv"), "--json"});
    EXPECT_THAT(unset.json, HasSubstr("    \"rate\": \"billable\"\n  },\n"));
    EXPECT_THAT(unset.json, Not(HasSubstr("\"amount\": \"")));
    const Outcome set = analyze({"analyze", fixture("toggl-like.csv"), "--json", "--map", "amount=amountusd"});
    EXPECT_THAT(set.json, HasSubstr("    \"rate\": \"billable\",\n    \"amount\": \"amountusd\"\n  },\n"));
}

TEST(ExportShapes, TheReadableOutputShowsTheNewSettingsOnlyWhenTheyAreOn)
{
    const Outcome plain = analyze({"analyze", "--sample"});
    EXPECT_THAT(plain.text, Not(HasSubstr("Billable amount")));
    EXPECT_THAT(plain.text, Not(HasSubstr("decimal comma")));
    EXPECT_THAT(plain.text, Not(HasSubstr("every language")));
    const Outcome set
        = analyze({"analyze", "--sample", "--decimal-comma", "--map", "amount=rate", "--yes-no-any-language"});
    EXPECT_THAT(set.text, HasSubstr("  Billable amount                 rate\n"));
    EXPECT_THAT(set.text, HasSubstr("  Numbers use a decimal comma     yes\n"));
    EXPECT_THAT(set.text, HasSubstr("  Read yes/no in every language   yes\n"));
}

TEST(ExportShapes, TimeBilledTwiceIsFoundOnceItsColumnsAreMapped)
{
    const std::string file = fixture("billed-twice.csv");
    const std::vector<std::string> maps = {
        "--map", "start=starttime", "--map", "end=endtime", "--map", "invoiced=invoiced", "--map", "currency=currency"};
    const std::string before = readableOutput({"analyze", file});
    for (const char* field : {"start=starttime", "end=endtime", "invoiced=invoiced", "currency=currency"})
        EXPECT_THAT(before, HasSubstr(std::string(": --map ") + field + "\n"));
    EXPECT_THAT(before, HasSubstr("  Value to invoice    2,250.00\n"));

    std::vector<std::string> checked = {"analyze", file, "--check-overlaps"};
    checked.insert(checked.end(), maps.begin(), maps.end());
    const std::string after = readableOutput(checked);
    for (const char* line : {"  Value to invoice    1,637.50\n",
             "  [high]   Entries logged twice  237.50\n           1 extra copy adds 2.50 billable hours, worth "
             "237.50.\n",
             "  [high]   Overlapping entries  47.50\n           1 pair of entries overlap: 0.50 hours billed twice, "
             "worth "
             "47.50 at the lower rate; 1 billed to two clients.\n",
             "  [high]   Amounts in several currencies were added together\n           Value by currency: USD 675.00, "
             "EUR 962.50.\n",
             "  [info]   Already invoiced  612.50\n           3 entries already invoiced were left out: 7.00 billable "
             "hours, worth 612.50.\n",
             "  [high]   6    11/03/2026  Acme Corp   Maren   2.50   Logged twice: same as row 5\n",
             "  [high]   7    11/03/2026  Birch Bank  Maren   1.50   Overlaps row 5: billed to two clients\n"}) {
        EXPECT_THAT(after, HasSubstr(line));
    }

    checked.insert(checked.end(), {"--leave-out", "6"});
    const std::string leftOut = readableOutput(checked);
    EXPECT_THAT(leftOut, HasSubstr("  Value to invoice    1,400.00\n"));
    EXPECT_THAT(leftOut, HasSubstr("           Left out: row 6 (2.50 hours)\n"));
    EXPECT_THAT(leftOut, Not(HasSubstr("Entries logged twice")));

    EXPECT_THAT(
        [&] {
            readableOutput({"analyze", file, "--leave-out", "6,12"});
        },
        testing::ThrowsMessage<UsageError>(
            testing::StrEq("--leave-out names row 12, which is not a data row of billed-twice.csv.")));
}

TEST(ExportShapes, ClockTimesInTheHoursColumnPointToStartAndEnd)
{
    const std::string file = fixture("billed-twice.csv");
    const std::string wrong = readableOutput({"analyze", file, "--map", "hours=starttime"});
    EXPECT_THAT(wrong, HasSubstr("! These values are times of day, not durations.\n"));
    EXPECT_THAT(wrong,
        HasSubstr("\u2192 Count hours from start to end: --map hours= --map start=starttime --map "
                  "end=endtime\n"));
    const std::string fromTimes
        = readableOutput({"analyze", file, "--map", "hours=", "--map", "start=starttime", "--map", "end=endtime"});
    const std::string fromDurations = readableOutput({"analyze", file});
    const auto totals = [](const std::string& text) { return text.substr(text.find("  Hours logged")); };
    EXPECT_EQ(totals(fromTimes), totals(fromDurations));
}
