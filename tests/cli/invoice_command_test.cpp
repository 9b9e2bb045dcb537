// `tallyline invoice`: its options, its readable output, and drafts of tracker exports
// that bill what the tracker itself bills.

#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/invoice_command.h"
#include "json_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::Not;

namespace {

// Keeps the loaded table and field values next to the drafts because the text and JSON renderers
// in these tests take them.
struct Drafted {
    LoadedTable table;
    FieldValues values;
    InvoiceDrafts drafts;
};

// Follows the invoice command up to drafting: parse, load the input under "time", read the
// mapping, then draft with the command line's invoice rules and line grouping. tables and reading
// are not const, so std::move can hand their contents to the result.
Drafted draftFor(const std::vector<std::string>& arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    LoadedTables tables{{"time", loadCommandLineInput(line)}};
    CommandLineReading reading = commandLineReading(line, tables);
    InvoiceDrafts drafts = draftInvoices(
        tables, reading.fieldValues, commandLineInvoiceRules(line, reading), line.grouping, reading.time);
    return {std::move(tables.at("time")), std::move(reading.fieldValues), std::move(drafts)};
}

std::string exportFixture(const char* name)
{
    // Same layout as the fixtures used elsewhere: the exports subdirectory of the build-time
    // fixtures directory.
    return std::string(TALLYLINE_FIXTURES_DIR) + "/exports/" + name;
}

} // namespace

TEST(InvoiceCommand, ReadsItsOptionsBesideTheAnalysisInputs)
{
    // Both forms of --client are accepted, a separate value and the "=" form, and they are
    // collected in the order given.
    const CommandLine line = parseCommandLine({"invoice", "--sample", "--group", "task", "--client", "Northwind",
        "--client=Atlas Corp", "--csv", "lines.csv", "--html", "drafts.html", "--round", "15", "--map", "task=task"});
    EXPECT_EQ(line.command, Command::invoice);
    EXPECT_EQ(line.grouping, LineGrouping::projectTask);
    EXPECT_THAT(line.clients, ElementsAreArray({"Northwind", "Atlas Corp"}));
    EXPECT_EQ(line.invoiceCsvPath, "lines.csv");
    EXPECT_EQ(line.htmlPath, "drafts.html");
    // For invoice, --csv took a file name, so no table index is set.
    EXPECT_EQ(line.csvTableIndex, std::nullopt);
    EXPECT_EQ(line.rounding.incrementMinutes, 15);
    // Without --group, lines are grouped by project.
    EXPECT_EQ(parseCommandLine({"invoice", "--sample"}).grouping, LineGrouping::project);
    // The same name means a table's index to analyze.
    EXPECT_EQ(parseCommandLine({"analyze", "--sample", "--csv", "1", "--out", "x.csv"}).csvTableIndex, 1u);
}

TEST(InvoiceCommand, RefusesWhatItDoesNotTake)
{
    struct Case {
        std::vector<std::string> call;
        const char* message;
    };
    // Each call must fail while parsing, with exactly the message given. Some options belong to a
    // single command: --out and --report are refused for invoice, --html for analyze, --group for
    // table, and --round-per depends on --round.
    const Case cases[] = {
        {{"invoice", "--sample", "--group", "client"},
            "--group takes project, task, person, day or entry, not \"client\"."},
        {{"invoice", "--sample", "--out", "x.csv"}, "Unknown option --out."},
        {{"invoice", "--sample", "--report", "x.html"}, "Unknown option --report."},
        {{"invoice", "--sample", "--csv"}, "--csv needs a value."},
        {{"analyze", "--sample", "--html", "x.html"}, "Unknown option --html."},
        {{"table", "--sample", "--group", "day"}, "Unknown option --group."},
        {{"invoice", "--sample", "--round-per", "day"}, "--round-per needs --round."},
        {{}, "Name a command: table, analyze, invoice or book."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_THAT([&] { parseCommandLine(c.call); }, testing::ThrowsMessage<UsageError>(testing::StrEq(c.message)));
    }
    EXPECT_THAT(
        [] {
            // An unknown client gets past parsing and fails only when the drafts are built,
            // because whether it matches depends on the file's billable time.
            runInvoiceCommand(parseCommandLine({"invoice", "--sample", "--client", "Nobody"}),
                loadCommandLineInput(parseCommandLine({"invoice", "--sample"})), std::cout);
        },
        testing::ThrowsMessage<UsageError>(
            testing::StrEq("--client \"Nobody\" names no client with billable time in this file.")));
}

TEST(InvoiceCommand, ReadableDraftsOfTheSample)
{
    const Drafted sample = draftFor({"invoice", "--sample"});
    // A project with two rates splits into one line per rate, each labelled with its rate: 6.50 x
    // 45.00 = 292.50 and 3.50 x 40.00 = 140.00, for a subtotal of 432.50. Entries without a rate
    // are noted under their client but not billed, and entries without a client appear on no
    // draft.
    EXPECT_EQ(invoiceText(sample.table, sample.drafts, LineGrouping::project),
        "Invoice drafts: sample-time.csv (12 rows), a line per project\n"
        "\n"
        "Northwind  (2026-11-02 to 2026-11-02)\n"
        "  Line                                Hours  Unit price  Amount\n"
        "  Website redesign at 45.00 per hour   6.50       45.00  292.50\n"
        "  Website redesign at 40.00 per hour   3.50       40.00  140.00\n"
        "  Subtotal                                               432.50\n"
        "  Not on this draft: 1 billable entry without a rate (1.75 hours).\n"
        "\n"
        "Atlas Corp  (2026-11-03 to 2026-11-11)\n"
        "  Line                          Hours  Unit price    Amount\n"
        "  Mobile app at 45.00 per hour  15.00       45.00    675.00\n"
        "  Mobile app at 40.00 per hour  13.50       40.00    540.00\n"
        "  Subtotal                                         1,215.00\n"
        "\n"
        "Cedar Legal  (2026-11-08 to 2026-11-08)\n"
        "  Line             Hours  Unit price  Amount\n"
        "  Contract portal   5.00       50.00  250.00\n"
        "  Subtotal                            250.00\n"
        "\n"
        "On no draft: 1 billable entry without a client (2.00 hours, worth 80.00).\n"
        "\n"
        "Draft: check before sending.\n");
}

TEST(InvoiceCommand, DraftsOfTrackerExportsBillWhatTheTrackerBills)
{
    struct Case {
        const char* file;
        std::vector<std::string> options;
        std::vector<std::string> subtotals; // client subtotal, in the file's order
    };
    // The hand-mapped cases map the columns that recognition would, and they must reach the same
    // subtotals as the analysis.
    const Case cases[] = {
        {"kimai-like.csv",
            {"--map", "client=customer", "--map", "rate=hourlyprice", "--map", "task=activity", "--map",
                "description=description", "--group", "task"},
            {"Acme Corp 380.00", "Bolt Ltd 820.00", "Cedar Legal 150.00"}},
        {"harvest-like.csv",
            {"--decimal-comma", "--map", "person=firstname", "--map", "amount=billableamount", "--map", "task=task",
                "--map", "description=notes", "--group", "entry"},
            {"Acme GmbH 427.50", "Bolt AG 780.00", "Cedar KG 660.00"}},
        {"toggl-like.csv",
            {"--map", "amount=amountusd", "--map", "task=task", "--map", "description=description", "--group",
                "person"},
            {"Acme Corp 187.50", "Bolt Ltd 460.00", "Cedar Legal 270.00"}},
        // Recognised exports need no option: the already invoiced entry is on no draft,
        // the person is the first and last name, the fixed price bills as it stands.
        {"harvest-detailed.csv", {"--group", "person"}, {"Orbit Labs 270.00", "Kestrel & Sons 475.00"}},
        {"kimai-export.csv", {"--group", "task"}, {"Bolt GmbH 237.50", "Cedar AG 490.00"}},
        {"clockify-start-end.csv", {}, {"Acme Corp 237.50", "Bolt Ltd 580.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> arguments = {"invoice", exportFixture(c.file)};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Drafted drafted = draftFor(arguments);
        std::vector<std::string> subtotals;
        // Every draft must agree with the analysis value for its client, so differenceFromAnalysis
        // stays empty.
        for (const InvoiceDraft& draft : drafted.drafts.drafts) {
            subtotals.push_back(draft.client + " " + draft.subtotal);
            EXPECT_EQ(draft.differenceFromAnalysis, std::nullopt);
        }
        EXPECT_THAT(subtotals, ElementsAreArray(c.subtotals));
    }
}

TEST(InvoiceCommand, TheTaskAndDescriptionAreInTheJsonMappingOnlyWhenSet)
{
    const Drafted unset = draftFor({"invoice", exportFixture("toggl-like.csv"), "--no-recognise"});
    // analysisJson gets an empty result here, so only the mapping part of the document matters.
    EXPECT_THAT(analysisJson(unset.values, {}), Not(HasSubstr("\"task\"")));
    EXPECT_THAT(analysisJson(unset.values, {}), Not(HasSubstr("\"description\"")));
    const Drafted set = draftFor({"invoice", exportFixture("toggl-like.csv"), "--no-recognise", "--map", "task=task",
        "--map", "description=description"});
    // Once mapped, task and then description follow rate, in that order.
    EXPECT_THAT(analysisJson(set.values, {}),
        HasSubstr(
            "    \"rate\": \"billable\",\n    \"task\": \"task\",\n    \"description\": \"description\"\n  },\n"));
}
