/*
 * Tests the JSON the tool writes, both through library calls and by running the built program in a
 * child process. runTool starts the program through a shell, throws away its standard error, and
 * returns the exit code with standard output. The tests expect exit code 0 on success, 1 for
 * failures that are reported as a JSON object with an "error" key, and 2 for refused usage. The
 * library helpers analyse the built-in sample with the same command-line reading, so totals worked
 * out by hand are checked once and then compared with the program's own output. Every file a test
 * writes goes into the test framework's temp directory.
 */
#include "../analysis/timesheet_test_support.h"
#include "analysis/timesheet_tool.h"
#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/json_writer.h"
#include "cli/table_command.h"
#include "json_text.h"
#include "table_input/csv_rows.h"
#include "table_input/file_intake.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace tallyline;
using tallyline::timesheet_test::metricLabelled;

namespace {

// exitCode starts at 0 and is overwritten with the child's status.
struct ProcessOutput {
    int exitCode = 0;
    std::string out;
};

// The arguments are joined into the command unquoted, so callers quote any value that contains
// spaces themselves, as the --client call does.
ProcessOutput runTool(const std::string& arguments)
{
    const std::string command = std::string(TALLYLINE_CLI_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ProcessOutput output;
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the stream, which ends the loop. Each chunk of up to 4096
    // bytes is appended as it was read.
    while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        output.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    // pclose returns a wait status, and WEXITSTATUS takes the exit code out of it.
    output.exitCode = WEXITSTATUS(status);
    return output;
}

} // namespace

TEST(JsonOutput, EscapesLikeStandardJson)
{
    EXPECT_EQ(escapeJsonString("a\"b\\c\n\t\x01/\u00E9"), "\"a\\\"b\\\\c\\n\\t\\u0001/\u00E9\"");
    EXPECT_EQ(escapeJsonString("\xED\xA0\x80"), "\"\\ud800\"");
    // An overlong encoding of a surrogate is escaped too; DEL and a stray byte stay as they are.
    EXPECT_EQ(escapeJsonString("x\xF0\x8D\xA0\x80y\x7F\xFFz"), "\"x\\ud800y\x7F\xFFz\"");
}

// A document many blocks long, with strings longer than a block and containers left
// empty, reads the same whether it is kept whole or handed to a stream as it is made.
TEST(JsonOutput, AStreamedDocumentIsTheDocumentKeptWhole)
{
    // Builds the same document on either writer: 3000 rows, each holding an integer, an empty
    // array, and three strings. The middle string is 100,000 characters long on rows 0, 700, 1400,
    // 2100 and 2800, and row % 13 characters long otherwise.
    const auto write = [](JsonWriter& json) {
        json.beginObject();
        json.key("rows");
        json.beginArray();
        for (int row = 0; row < 3000; ++row) {
            json.beginObject();
            json.key("n");
            json.integer(row);
            json.key("cells");
            json.stringArray({"a\"b", std::string(row % 700 == 0 ? 100'000 : row % 13, 'x'), ""});
            json.key("empty");
            json.beginArray();
            json.endArray();
            json.endObject();
        }
        json.endArray();
        json.endObject();
    };
    JsonWriter whole;
    write(whole);
    std::ostringstream stream;
    // This writer is given the stream and writes into it while the document is being built.
    JsonWriter streamed(stream);
    write(streamed);
    // The streamed run is finished with finishLine, and the whole run is read with takeLine; the
    // two texts must match byte for byte.
    streamed.finishLine();
    // Makes sure the document spans more than four 64 KiB blocks. The five 100,000-character
    // strings alone exceed that limit of 262,144 bytes.
    ASSERT_GT(whole.text().size(), 4u * 64 * 1024);
    EXPECT_EQ(stream.str(), whole.takeLine());
}

TEST(JsonOutput, PrintsTheLoadedTable)
{
    // The two headers both named Date get distinct keys, the second with a _2 suffix. The single
    // data row is one cell short and is padded with an empty string. rowNumber 2 counts the header
    // as row 1.
    const LoadedTable table = buildLoadedTable(parseCsvRows("Date,Date\n2026-11-02\n"), "t.csv", std::nullopt);
    EXPECT_EQ(loadedTableJson(table),
        "{\n"
        "  \"name\": \"t.csv\",\n"
        "  \"sheetName\": null,\n"
        "  \"headers\": [\n    \"Date\",\n    \"Date\"\n  ],\n"
        "  \"columnKeys\": [\n    \"date\",\n    \"date_2\"\n  ],\n"
        "  \"rows\": [\n"
        "    {\n"
        "      \"rowNumber\": 2,\n"
        "      \"cells\": {\n        \"date\": \"2026-11-02\",\n        \"date_2\": \"\"\n      }\n"
        "    }\n"
        "  ]\n"
        "}\n");
}

TEST(JsonOutput, AnalysisDocumentHasTheAgreedShape)
{
    const LoadedTable table = loadTable(std::string(timesheetTool.inputs[0].sampleCsv), "sample-time.csv");
    const LoadedTables tables{{"time", table}};
    const FieldValues values
        = commandLineReading(parseCommandLine({"analyze", "--sample", "--map", "rate="}), tables).fieldValues;
    const std::string json = analysisJson(values, timesheetTool.analyze(tables, values, {}, {}));
    EXPECT_TRUE(json.starts_with("{\n  \"mapping\": {\n    \"hours\": \"hours\",\n    \"client\": \"client\",\n"));
    EXPECT_NE(json.find("    \"rate\": \"\"\n  },\n  \"result\": {\n    \"metrics\": [\n      {\n        \"label\": "
                        "\"Hours logged\",\n        \"value\": \"55.25\",\n        \"tone\": \"neutral\"\n      },"),
        std::string::npos);
    // Absent values are written as null rather than left out. rowSeverities appears both as null
    // and as an array in the same document, so one table has row severities and another does not.
    EXPECT_NE(json.find("\"amount\": null"), std::string::npos);
    EXPECT_NE(json.find("\"rowSeverities\": null"), std::string::npos);
    EXPECT_NE(json.find("\"rowSeverities\": [\n          \"medium\","), std::string::npos);
}

TEST(JsonOutput, ToolReportsErrorsAndExitCodes)
{
    const ProcessOutput sample = runTool("analyze --sample --json");
    EXPECT_EQ(sample.exitCode, 0);
    // The share comes from 47.25 / 55.25 = 0.855, printed as 85.5%.
    EXPECT_NE(sample.out.find("\"summary\": \"55.25 hours logged, 47.25 billable (85.5%), worth 1,977.50 across 5 "
                              "clients. 4 entries need a look before you invoice.\""),
        std::string::npos);

    const std::string emptyFile = testing::TempDir() + "empty.csv";
    // Opening and at once closing the stream leaves an empty file.
    std::ofstream(emptyFile).close();
    const ProcessOutput empty = runTool("table " + emptyFile + " --json");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "{\n  \"error\": \"The file is empty.\"\n}\n");

    const ProcessOutput unmapped = runTool("analyze --sample --json --map hours=");
    EXPECT_EQ(unmapped.exitCode, 1);
    EXPECT_EQ(unmapped.out, "{\n  \"error\": \"Choose the hours column.\"\n}\n");

    const std::string smallFile = testing::TempDir() + "small.csv";
    std::ofstream(smallFile) << "date,hours\n2026-11-02,1\n";
    // The file is 24 bytes, over the 10-byte limit, so it is refused. The message gives the limit
    // in megabytes, which for 10 bytes comes out as 0.
    EXPECT_EQ(runTool("table --json --max-bytes 10 " + smallFile).out,
        "{\n  \"error\": \"The file is larger than 0 MB.\"\n}\n");
    // An unknown field name given to --map is a usage error.
    EXPECT_EQ(runTool("analyze --sample --map colour=x").exitCode, 2);

    const std::string csvPath = testing::TempDir() + "people.csv";
    // --csv 2 with --out writes the third result table, the per-person one, with CRLF line ends. A
    // value containing a thousands separator is quoted.
    EXPECT_EQ(runTool("analyze --sample --csv 2 --out " + csvPath).exitCode, 0);
    std::ifstream written(csvPath, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(csv,
        "Person,Hours,Billable hours,Billable share,Value\r\nMaren,28.25,28.25,100.0%,\"1,217.50\"\r\n"
        "Tobin,27.00,19.00,70.4%,760.00\r\n");
}

namespace {

// Rates for two of the sample's clients.
std::string twoClientRatesFile()
{
    const std::string path = testing::TempDir() + "two-clients.csv";
    // Each rule has scope "client" with empty project and person cells. The hand calculation below
    // treats each rule as the rate for that client's entries.
    std::ofstream(path) << "scope,client,project,person,rate\n"
                           "client,Northwind,,,120\n"
                           "client,Atlas Corp,,,100\n";
    return path;
}

// Unlike the plain analysis used elsewhere, this passes the command line's invoice rules, so
// --rates, --round and their companion options take effect. The time settings come from line.time,
// not from the reading.
AnalysisResult analyseSampleWith(const std::vector<std::string>& arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    const LoadedTables tables{{"time", loadTable(std::string(timesheetTool.inputs[0].sampleCsv), "sample-time.csv")}};
    const CommandLineReading reading = commandLineReading(line, tables);
    return timesheetTool.analyze(tables, reading.fieldValues, commandLineInvoiceRules(line, reading), line.time);
}

std::vector<std::string> metricValues(const AnalysisResult& result)
{
    std::vector<std::string> values;
    // Joins each label and value with a space so a whole list of metrics compares as one vector.
    for (const Metric& metric : result.metrics)
        values.push_back(metric.label + " " + metric.value);
    return values;
}

} // namespace

// The sample by hand. Its billable entries with readable hours (row: client, person,
// hours, rate):
//   2 Northwind Maren 6.5 45     3 Northwind Tobin 3.5 40     4 Atlas Corp Maren 7 45
//   6 Atlas Corp Tobin 9.5 40    7 Atlas Corp Tobin 4 40      8 Northwind Maren 1.75 -
//   9 (no client) Tobin 2 40     10 Cedar Legal Maren 5 50    13 Atlas Corp Maren 8 45
// Row 5 (Internal, 2 h) and row 12 (Northwind, 6 h) are not billable; row 11 has 0 hours.
TEST(JsonOutput, RatesForTwoClientsAndQuarterHoursReproduceTheHandCalculation)
{
    const std::string rates = twoClientRatesFile();

    // Rounding up to 15 minutes per entry: every billable entry is already a whole number
    // of quarter hours (6:30, 3:30, 7:00, 9:30, 4:00, 1:45, 2:00, 5:00, 8:00), so the
    // rounded billable hours equal the billable hours, 47.25.
    // The rules only fill rates that are missing: row 8 (Northwind, no rate) gets the
    // Northwind rule's 120; Atlas Corp's entries keep their own 45 and 40.
    //   Northwind   6.5 x 45 + 3.5 x 40 + 1.75 x 120 = 292.50 + 140 + 210 = 642.50
    //   Atlas Corp  7 x 45 + 9.5 x 40 + 4 x 40 + 8 x 45 = 315 + 380 + 160 + 360 = 1,215.00
    //   Cedar Legal 5 x 50 = 250.00;  (no client) 2 x 40 = 80.00;  Internal 0.00
    //   Value       642.50 + 1,215 + 250 + 80 = 2,187.50
    //   Maren       292.50 + 315 + 210 + 250 + 360 = 1,427.50;  Tobin 140 + 380 + 160 + 80 = 760.00
    // Row 8 takes its rate from the rule, so "Billable time with no rate" is gone: 3 entries to fix
    // (row 9 without client, row 11 with 0 hours, Tobin's 13.5-hour 4 November).
    const AnalysisResult filled
        = analyseSampleWith({"analyze", "--sample", "--round", "15", "--round-direction", "up", "--rates", rates});
    EXPECT_EQ(metricValues(filled),
        (std::vector<std::string>{"Hours logged 55.25", "Billable hours 47.25", "Billable hours (rounded) 47.25",
            "Billable share 85.5%", "Value to invoice 2,187.50", "Entries to fix 3"}));
    EXPECT_EQ(filled.summary,
        "55.25 hours logged, 47.25 billable (85.5%), worth 2,187.50 across 5 clients. 3 entries "
        "need a look before you invoice. Rounded up to 15 minutes per entry.");
    // Rounded hours sit between billable hours and share. Here the rows run by value from 1,215.00
    // down, and the second row's 11.75 billable of 17.75 hours gives 66.2%.
    EXPECT_EQ(filled.tables[0].rows,
        (std::vector<std::vector<std::string>>{{"Atlas Corp", "28.50", "28.50", "28.50", "100.0%", "1,215.00"},
            {"Northwind", "17.75", "11.75", "11.75", "66.2%", "642.50"},
            {"Cedar Legal", "5.00", "5.00", "5.00", "100.0%", "250.00"},
            {"(no client)", "2.00", "2.00", "2.00", "100.0%", "80.00"},
            {"Internal", "2.00", "0.00", "0.00", "0.0%", "0.00"}}));
    // The first person's 28.25 hours are 6.5 + 7 + 1.75 + 5 + 8, all billable. The second has
    // 19.00 billable of 27.00, which gives 70.4%.
    EXPECT_EQ(filled.tables[2].rows,
        (std::vector<std::vector<std::string>>{{"Maren", "28.25", "28.25", "28.25", "100.0%", "1,427.50"},
            {"Tobin", "27.00", "19.00", "19.00", "70.4%", "760.00"}}));

    // With --rates-replace the rules win over the file's rates too: every Northwind entry
    // at 120 and every Atlas Corp entry at 100.
    //   Northwind   (6.5 + 3.5 + 1.75) x 120 = 11.75 x 120 = 1,410.00
    //   Atlas Corp  (7 + 9.5 + 4 + 8) x 100 = 28.5 x 100 = 2,850.00
    //   Value       1,410 + 2,850 + 250 + 80 = 4,590.00
    //   Maren       6.5 x 120 + 7 x 100 + 1.75 x 120 + 5 x 50 + 8 x 100 = 780 + 700 + 210 + 250 + 800 = 2,740.00
    //   Tobin       3.5 x 120 + 9.5 x 100 + 4 x 100 + 2 x 40 = 420 + 950 + 400 + 80 = 1,850.00
    const AnalysisResult replaced = analyseSampleWith(
        {"analyze", "--sample", "--round", "15", "--round-direction", "up", "--rates", rates, "--rates-replace"});
    EXPECT_EQ(metricLabelled(replaced, "Value to invoice").value, "4,590.00");
    EXPECT_EQ(replaced.tables[0].rows[0],
        (std::vector<std::string>{"Atlas Corp", "28.50", "28.50", "28.50", "100.0%", "2,850.00"}));
    EXPECT_EQ(replaced.tables[0].rows[1],
        (std::vector<std::string>{"Northwind", "17.75", "11.75", "11.75", "66.2%", "1,410.00"}));
    EXPECT_EQ(replaced.tables[2].rows,
        (std::vector<std::vector<std::string>>{{"Maren", "28.25", "28.25", "28.25", "100.0%", "2,740.00"},
            {"Tobin", "27.00", "19.00", "19.00", "70.4%", "1,850.00"}}));

    // Half hours per day's total: Maren's 1:45 on 5 November is the only day total that
    // is not a whole number of half hours; it is billed as 2:00 at the rule's 120.
    //   rounded billable hours 47.25 - 1.75 + 2 = 47.50;  value 2,187.50 - 210 + 240 = 2,217.50
    const AnalysisResult halfHours = analyseSampleWith(
        {"analyze", "--sample", "--round", "30", "--round-direction", "up", "--round-per", "day", "--rates", rates});
    EXPECT_EQ(metricLabelled(halfHours, "Billable hours (rounded)").value, "47.50");
    EXPECT_EQ(metricLabelled(halfHours, "Value to invoice").value, "2,217.50");
    // Only this row moves: rounded hours go from 11.75 to 12.00, and value from 642.50 to 672.50
    // (0.25 x 120 = 30).
    EXPECT_EQ(halfHours.tables[0].rows[1],
        (std::vector<std::string>{"Northwind", "17.75", "11.75", "12.00", "66.2%", "672.50"}));

    // The command line gives the same document.
    const ProcessOutput tool = runTool("analyze --sample --round 15 --round-direction up --json --rates " + rates);
    EXPECT_EQ(tool.exitCode, 0);
    // The field values come from a reading without --rates or --round, since those options leave
    // the mapping as it is.
    EXPECT_EQ(tool.out,
        analysisJson(commandLineReading(parseCommandLine({"analyze", "--sample"}),
                         {{"time", loadTable(std::string(timesheetTool.inputs[0].sampleCsv), "sample-time.csv")}})
                         .fieldValues,
            filled));
}

TEST(JsonOutput, ABadRatesFileIsAnErrorNamingItsLine)
{
    const std::string path = testing::TempDir() + "bad-rates.csv";
    std::ofstream(path) << "scope,client,project,person,rate\nclient,Northwind,,,lots\n";
    const ProcessOutput bad = runTool("analyze --sample --json --rates " + path);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "{\n  \"error\": \"Rates file line 2: the rate \\\"lots\\\" is not a number.\"\n}\n");
    const ProcessOutput missing
        = runTool("analyze --sample --json --rates " + testing::TempDir() + "no-such-rates.csv");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out,
        "{\n  \"error\": \"Could not read the rates file " + testing::TempDir() + "no-such-rates.csv.\"\n}\n");
    // An increment of 7, a direction without --round, and --rates-replace without --rates are each
    // refused as usage errors.
    EXPECT_EQ(runTool("analyze --sample --round 7").exitCode, 2);
    EXPECT_EQ(runTool("analyze --sample --round-direction up").exitCode, 2);
    EXPECT_EQ(runTool("analyze --sample --rates-replace").exitCode, 2);
}

TEST(JsonOutput, ARunWithAPeriodSaysWhichItUsed)
{
    const ProcessOutput month = runTool("analyze --sample --json --month 2026-11");
    EXPECT_EQ(month.exitCode, 0);
    // --month becomes its first and last day, written in a period object between mapping and
    // result.
    EXPECT_NE(
        month.out.find("    \"rate\": \"rate\"\n  },\n  \"period\": {\n    \"from\": \"2026-11-01\",\n    \"to\": "
                       "\"2026-11-30\"\n  },\n  \"result\": {\n"),
        std::string::npos);
    // An open-ended period writes null for the bound that was not given.
    EXPECT_NE(runTool("analyze --sample --json --from 2026-11-09")
                  .out.find("\"period\": {\n    \"from\": \"2026-11-09\",\n    \"to\": null\n  },"),
        std::string::npos);
    // With no period option the key is left out entirely.
    EXPECT_EQ(runTool("analyze --sample --json").out.find("\"period\""), std::string::npos);

    const ProcessOutput empty = runTool("analyze --sample --json --month 2026-12");
    EXPECT_EQ(empty.exitCode, 1);
    // A period with no entries is an error, and the message also reports the file's date range.
    EXPECT_EQ(empty.out,
        "{\n  \"error\": \"The period 2026-12-01 to 2026-12-31 holds no entries: the file's dates run "
        "from 2026-11-02 to 2026-11-11.\"\n}\n");
    // --month cannot be combined with --to.
    EXPECT_EQ(runTool("analyze --sample --month 2026-11 --to 2026-11-30").exitCode, 2);
}

TEST(JsonOutput, TheTextSaysHowDatesThatCouldReadEitherWayWereRead)
{
    const std::string path = testing::TempDir() + "us-dates.csv";
    // Both dates have day and month no greater than 12, so neither shows the order. The automatic
    // reading chooses day first and suggests the other order.
    std::ofstream(path) << "date,client,hours\n03/04/2024,A,1\n05/04/2024,A,2\n";
    const ProcessOutput automatic = runTool("analyze " + path);
    EXPECT_NE(automatic.out.find("! No date shows whether the day or the month comes first: 03/04/2024 is read day "
                                 "first, as 2024-04-03.\n"),
        std::string::npos);
    EXPECT_NE(automatic.out.find("\u2192 Read them month first: --date-order month-first\n"), std::string::npos);
    // Month first, the dates are 4 March and 4 May, so --month 2024-03 keeps the first entry and
    // leaves out the second, with its 2.00 hours.
    const ProcessOutput chosen = runTool("analyze " + path + " --date-order month-first --month 2024-03 --json");
    EXPECT_EQ(chosen.exitCode, 0);
    EXPECT_NE(chosen.out.find("\"Period 2024-03-01 to 2024-03-31: 1 entry outside it was left out (2.00 hours, "
                              "2.00 billable).\""),
        std::string::npos);
}

TEST(JsonOutput, InvoiceDraftsAndTheirFiles)
{
    // The inner quotes keep the two-word client name as a single argument to the shell. That
    // client has one entry, row 10, so the period starts and ends on the same day.
    const ProcessOutput drafts = runTool("invoice --sample --json --client \"Cedar Legal\"");
    EXPECT_EQ(drafts.exitCode, 0);
    EXPECT_EQ(drafts.out,
        "{\n  \"grouping\": \"project\",\n  \"drafts\": [\n    {\n      \"client\": \"Cedar Legal\",\n"
        "      \"periodStart\": \"2026-11-08\",\n      \"periodEnd\": \"2026-11-08\",\n      \"lines\": [\n"
        "        {\n          \"text\": \"Contract portal\",\n          \"project\": \"Contract portal\",\n"
        "          \"task\": \"\",\n          \"person\": \"\",\n          \"date\": \"\",\n"
        "          \"quantity\": \"5.00\",\n          \"unitPrice\": \"50.00\",\n          \"amount\": \"250.00\",\n"
        "          \"rows\": [\n            10\n          ]\n        }\n      ],\n"
        "      \"subtotal\": \"250.00\",\n      \"analysisValue\": \"250.00\",\n"
        "      \"differenceFromAnalysis\": null,\n      \"withoutRate\": {\n        \"entries\": 0,\n"
        "        \"hours\": \"0.00\"\n      }\n    }\n  ],\n  \"withoutClient\": {\n    \"entries\": 1,\n"
        "    \"hours\": \"2.00\",\n    \"value\": \"80.00\"\n  }\n}\n");
    // Both an unknown grouping and an unknown client end with exit code 2.
    EXPECT_EQ(runTool("invoice --sample --group colour").exitCode, 2);
    EXPECT_EQ(runTool("invoice --sample --client Nobody").exitCode, 2);

    const std::string csvPath = testing::TempDir() + "invoice-lines.csv";
    const std::string htmlPath = testing::TempDir() + "invoices.html";
    // With --client, only that client's draft goes into both files: the CSV holds its two lines,
    // and the page has no heading for any other client.
    EXPECT_EQ(runTool("invoice --sample --client Northwind --csv " + csvPath + " --html " + htmlPath).exitCode, 0);
    std::ifstream written(csvPath, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(csv,
        "Client,Period start,Period end,Line,Project,Task,Person,Date,Quantity,Unit price,Amount\r\n"
        "Northwind,2026-11-02,2026-11-02,Website redesign at 45.00 per hour,Website redesign,,,,6.50,45.00,"
        "292.50\r\n"
        "Northwind,2026-11-02,2026-11-02,Website redesign at 40.00 per hour,Website redesign,,,,3.50,40.00,"
        "140.00\r\n");
    std::ifstream page(htmlPath, std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<h2>Northwind</h2>"), std::string::npos);
    EXPECT_EQ(html.find("<h2>Atlas Corp</h2>"), std::string::npos);
}
