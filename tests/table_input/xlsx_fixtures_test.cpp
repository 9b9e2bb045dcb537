// Workbooks written by real spreadsheet programs (see tests/fixtures/xlsx/README.md).

#include "table_input/file_intake.h"
#include "test_workbooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tallyline {
namespace {

// Reads the whole fixture in binary; a missing file gives an empty string, which each test asserts
// against before parsing.
std::string fixture(const std::string& name)
{
    std::ifstream file(std::string(TALLYLINE_FIXTURES_DIR) + "/xlsx/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// One line per row: the cells by column key, "key=text" joined by " | ".
std::vector<std::string> renderedRows(const LoadedTable& table)
{
    std::vector<std::string> lines;
    for (const TableRow& row : table.rows()) {
        std::string line;
        for (const auto& [key, text] : table.cellsOf(row))
            line += (line.empty() ? "" : " | ") + key + "=" + text;
        lines.push_back(line);
    }
    return lines;
}

TEST(RealWorkbooks, ReadAsTheSpreadsheetShowsThem)
{
    // Expected rows list every header's key, with an empty text where the sheet has no value, and
    // show dates and times as the spreadsheet displays them, such as 2024-01-02 or 36:00.
    const struct {
        const char* file;
        const char* sheetName;
        std::vector<std::string> headers;
        std::vector<std::string> rows;
    } cases[] = {
        {"openpyxl-timesheet.xlsx", "Timesheet",
            {"Date", "Client", "Project", "Hours", "Duration", "Billable", "Rate", "Started"},
            {
                "date=2024-01-02 | client=Acme | project=Website | hours=6.5 | duration=6:00 | billable=TRUE | "
                "rate=120 | started=9:30",
                "date=2024-01-03 | client=Globex | project=Audit | hours=2.25 | duration=36:00 | billable=FALSE | "
                "rate= | started=2024-01-03",
                "date=2024-02-29 | client=Acme, Inc. | project=Support \"A\" | hours=0 | duration=0:45 | billable=TRUE "
                "| rate=95.5 | started=",
            }},
        {"xlsxwriter-timesheet.xlsx", "Hours 2024", {"Person", "Date", "Task", "Time", "Hours", "Billable"},
            {
                "person=Dana | date=2024-01-01 | task=Client call | time=6:00 | hours=6 | billable=TRUE",
                "person=Lee | date=2024-12-31 | task=padded | time=36:00 | hours=36 | billable=FALSE",
                "person=Kim | date= | task= | time= | hours= | billable=",
            }},
        {"libreoffice-timesheet.xlsx", "libreoffice-timesheet", {"Date", "Client", "Hours", "Start", "Billable"},
            {
                "date=2024-03-04 | client=Initech | hours=7.5 | start=8:15 | billable=TRUE",
                "date=2024-03-05 | client=Umbrella | hours=6:00 | start=13:00 | billable=FALSE",
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = fixture(c.file);
        ASSERT_FALSE(bytes.empty());
        const LoadedTable table = loadTable(bytes, c.file);
        EXPECT_EQ(table.sheetName(), c.sheetName);
        EXPECT_EQ(table.headers(), c.headers);
        EXPECT_EQ(renderedRows(table), c.rows);
    }
}

TEST(RealWorkbooks, ReadTheSameWithEveryRowKeptInTheExcerpt)
{
    // Every .xlsx in the fixture folder is read once with ordinary rows streamed and once kept in
    // the excerpt, and the two readings must match in rows, failure and visits.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TALLYLINE_FIXTURES_DIR) + "/xlsx")) {
        if (entry.path().extension() != ".xlsx")
            continue;
        const std::string file = entry.path().filename().string();
        SCOPED_TRACE(file);
        ++files;
        const std::string bytes = fixture(file);
        const test_support::SheetReading streamed = test_support::readFirstSheet(bytes, OrdinaryRowPath::streamed);
        // Requiring rows stops two equally failed or empty readings from passing as a match.
        EXPECT_FALSE(streamed.rows.empty());
        EXPECT_EQ(test_support::readFirstSheet(bytes, OrdinaryRowPath::excerpt), streamed);
    }
    // At least three files must have been read, so a missing or emptied folder cannot pass with no
    // cases.
    EXPECT_GE(files, 3U);
}

} // namespace
} // namespace tallyline
