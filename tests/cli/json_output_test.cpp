#include "analysis/timesheet_tool.h"
#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/json_writer.h"
#include "cli/table_command.h"
#include "table_input/csv_rows.h"
#include "table_input/file_intake.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

using namespace tallyline;

namespace {

struct ProcessOutput {
    int exitCode = 0;
    std::string out;
};

ProcessOutput runTool(const std::string& arguments)
{
    const std::string command = std::string(TALLYLINE_CLI_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ProcessOutput output;
    std::array<char, 4096> buffer{};
    while (const std::size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        output.out.append(buffer.data(), read);
    const int status = pclose(pipe);
    output.exitCode = WEXITSTATUS(status);
    return output;
}

} // namespace

TEST(JsonOutput, EscapesLikeStandardJson)
{
    EXPECT_EQ(escapeJsonString("a\"b\\c\n\t\x01/\u00E9"), "\"a\\\"b\\\\c\\n\\t\\u0001/\u00E9\"");
    EXPECT_EQ(escapeJsonString("\xED\xA0\x80"), "\"\\ud800\"");
}

TEST(JsonOutput, PrintsTheLoadedTable)
{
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
    const FieldValues values = commandLineFieldValues(parseCommandLine({"analyze", "--sample", "--map", "rate="}), tables);
    const std::string json = analysisJson(values, timesheetTool.analyze(tables, values, {}));
    EXPECT_TRUE(json.starts_with("{\n  \"mapping\": {\n    \"hours\": \"hours\",\n    \"client\": \"client\",\n"));
    EXPECT_NE(json.find("    \"rate\": \"\"\n  },\n  \"result\": {\n    \"metrics\": [\n      {\n        \"label\": "
                        "\"Hours logged\",\n        \"value\": \"55.25\",\n        \"tone\": \"neutral\"\n      },"),
        std::string::npos);
    EXPECT_NE(json.find("\"amount\": null"), std::string::npos);
    EXPECT_NE(json.find("\"rowSeverities\": null"), std::string::npos);
    EXPECT_NE(json.find("\"rowSeverities\": [\n          \"medium\","), std::string::npos);
}

TEST(JsonOutput, ToolReportsErrorsAndExitCodes)
{
    const ProcessOutput sample = runTool("analyze --sample --json");
    EXPECT_EQ(sample.exitCode, 0);
    EXPECT_NE(sample.out.find("\"summary\": \"55.25 hours logged, 47.25 billable (85.5%), worth 1,977.50 across 5 "
                              "clients. 4 entries need a look before you invoice.\""),
        std::string::npos);

    const std::string emptyFile = testing::TempDir() + "empty.csv";
    std::ofstream(emptyFile).close();
    const ProcessOutput empty = runTool("table " + emptyFile + " --json");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.out, "{\n  \"error\": \"The file is empty.\"\n}\n");

    const ProcessOutput unmapped = runTool("analyze --sample --json --map hours=");
    EXPECT_EQ(unmapped.exitCode, 1);
    EXPECT_EQ(unmapped.out, "{\n  \"error\": \"Choose the hours column.\"\n}\n");

    const std::string smallFile = testing::TempDir() + "small.csv";
    std::ofstream(smallFile) << "date,hours\n2026-11-02,1\n";
    EXPECT_EQ(runTool("table --json --max-bytes 10 " + smallFile).out,
        "{\n  \"error\": \"The file is larger than 0 MB.\"\n}\n");
    EXPECT_EQ(runTool("analyze --sample --map colour=x").exitCode, 2);

    const std::string csvPath = testing::TempDir() + "people.csv";
    EXPECT_EQ(runTool("analyze --sample --csv 2 --out " + csvPath).exitCode, 0);
    std::ifstream written(csvPath, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_EQ(csv, "Person,Hours,Billable hours,Billable share,Value\r\nMaren,28.25,28.25,100.0%,\"1,217.50\"\r\n"
                   "Tobin,27.00,19.00,70.4%,760.00\r\n");
}
