/*
 * Tests loadTable end to end: refusal messages, size limits, the choice between a workbook and
 * delimited text, and the workbook row limit. csvOfSize pads a one-row delimited file to an exact
 * byte count. sheetRows builds inline-string rows below a given first row, and smallWorkbook
 * builds a header-and-one-row workbook, stored or deflated. Each refusal case calls loadTable with
 * or without an explicit byte limit and expects a TableInputError with the exact message.
 */
#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"
#include "test_workbooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tallyline {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using namespace tallyline::test_support;

constexpr std::string_view needsDataRow = "The file needs a header row and at least one data row.";

// A delimited file of exactly `size` bytes: a header, one data row and trailing spaces
// that trimming removes.
std::string csvOfSize(std::size_t size)
{
    // Resizing pads with spaces to exactly `size` bytes. Trimming leaves the single data cell "6".
    std::string bytes = "hours\n6";
    bytes.resize(size, ' ');
    return bytes;
}

// Inline-string rows, so the sheet needs no other part.
std::string sheetRows(std::size_t count, const std::string& firstRow)
{
    std::string rows = firstRow;
    rows.reserve(count * 48);
    for (std::size_t i = 1; i < count; ++i)
        rows += "<row><c t=\"inlineStr\"><is><t>" + std::to_string(i) + "</t></is></c></row>";
    return rows;
}

std::string smallWorkbook(bool deflated)
{
    return buildWorkbook({.sheetData
        = R"(<row><c r="A1" t="inlineStr"><is><t>Hours</t></is></c></row><row><c r="A2"><v>6</v></c></row>)",
        .deflated = deflated});
}

TEST(LoadTable, RefusesFilesWithTheirMessages)
{
    // Eight fixed leading bytes followed by 504 zero bytes, 512 in all. The cases expect the .xls
    // refusal for it under either name.
    const std::string oleHeader = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    // A well-formed archive that lacks xl/workbook.xml.
    const std::string notesXlsb
        = buildZip({.entries = {{.name = "xl/workbook.bin", .contents = "binary", .deflated = true}}});
    const struct {
        const char* name;
        std::string bytes;
        std::string fileName;
        std::optional<std::size_t> maxBytes;
        std::string_view message;
    } cases[] = {
        {"empty", "", "hours.csv", std::nullopt, "The file is empty."},
        {"empty workbook", "", "hours.xlsx", userFileMaxBytes, "The file is empty."},
        {"one byte over the default limit", csvOfSize(15728641), "hours.csv", std::nullopt,
            "The file is larger than 15 MB."},
        {"one byte over the user-file limit", csvOfSize(20971521), "hours.csv", userFileMaxBytes,
            "The file is larger than 20 MB."},
        {"legacy workbook", oleHeader, "legacy.xls", std::nullopt,
            "Old .xls files are not supported. Save the file as .xlsx or .csv."},
        {"legacy workbook, upper-case name", oleHeader, "LEGACY.XLS", std::nullopt,
            "Old .xls files are not supported. Save the file as .xlsx or .csv."},
        {"workbook name, text content", "hours\n6\n", "Timesheet.XLSX", std::nullopt,
            "This XLSX file is not a valid ZIP-based workbook."},
        {"macro workbook name, text content", "hours\n6\n", "t.xlsm", std::nullopt,
            "This XLSX file is not a valid ZIP-based workbook."},
        {"PK content under a text name", "PK\x03\x04 not really", "hours.csv", std::nullopt,
            "This XLSX file is not a valid ZIP-based workbook."},
        {"four PK bytes under a text name are text", "PK\x03\x04", "hours.csv", std::nullopt, needsDataRow},
        {"workbook cut in half", smallWorkbook(true).substr(0, smallWorkbook(true).size() / 2), "cut.xlsx",
            std::nullopt, "This XLSX file is not a valid ZIP-based workbook."},
        {"encrypted entry", buildZip({.entries = {{.name = "xl/workbook.xml", .contents = "<workbook/>", .flags = 1}}}),
            "locked.xlsx", std::nullopt, "Password-protected XLSX files are not supported."},
        {"binary workbook", notesXlsb, "notes.xlsb", std::nullopt, "The XLSX file is missing xl/workbook.xml."},
        {"workbook with only a header",
            buildWorkbook({.sheetData = R"(<row><c t="inlineStr"><is><t>Hours</t></is></c></row>)"}), "h.xlsx",
            std::nullopt, needsDataRow},
        {"workbook whose first sheet is a chart", buildWorkbook({.sheetPart = "<chartsheet/>"}), "h.xlsx", std::nullopt,
            needsDataRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto load = [&] {
            // Only cases that give a limit pass one, so the others run under loadTable's default
            // limit.
            if (c.maxBytes)
                loadTable(c.bytes, c.fileName, *c.maxBytes);
            else
                loadTable(c.bytes, c.fileName);
        };
        EXPECT_THAT(load, ThrowsMessage<TableInputError>(StrEq(std::string(c.message))));
    }
}

TEST(LoadTable, AcceptsFilesExactlyAtTheSizeLimit)
{
    // A file exactly at either limit is accepted. Its trailing spaces trim away, leaving the one
    // row with "6".
    const LoadedTable sample = loadTable(csvOfSize(defaultMaxBytes), "sample.csv");
    EXPECT_THAT(sample.headers(), ElementsAre("hours"));
    const LoadedTable picked = loadTable(csvOfSize(userFileMaxBytes), "picked.csv", userFileMaxBytes);
    ASSERT_EQ(picked.rows().size(), 1U);
    EXPECT_EQ(picked.cell(picked.rows()[0], "hours"), "6");
}

TEST(LoadTable, ChoosesWorkbookByNameOrSignature)
{
    const struct {
        const char* fileName;
        bool deflated;
    } cases[] = {{"Timesheet.XLSX", true}, {"book.xlsm", true}, {"legacy.xls", true}, {"hours.csv", false},
        {"no-extension", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const LoadedTable table = loadTable(smallWorkbook(c.deflated), c.fileName);
        EXPECT_EQ(table.name(), c.fileName);
        EXPECT_EQ(table.sheetName(), "Hours");
        EXPECT_THAT(table.columnKeys(), ElementsAre("hours"));
        ASSERT_EQ(table.rows().size(), 1U);
        EXPECT_EQ(table.cell(table.rows()[0], "hours"), "6");
    }
    const LoadedTable text = loadTable("date,hours\n2024-01-01,6\n", "hours.csv");
    // Delimited text has no sheet, so no sheet name.
    EXPECT_EQ(text.sheetName(), std::nullopt);
}

TEST(LoadTable, CountsTheHeaderWithinTheWorkbookRowLimit)
{
    // The header reaches column XFD above short rows; each row keeps only its cells.
    const std::string header
        = R"(<row><c r="A1" t="inlineStr"><is><t>Hours</t></is></c><c r="XFD1" t="inlineStr"><is><t>Far</t></is></c></row>)";
    // The 200000 rows include the header, so 199999 are data rows. Column XFD is the 16384th
    // column, so the header spans 16384 columns, and the last key is "far".
    const std::string atLimit = buildWorkbook({.sheetData = sheetRows(200000, header)});
    const LoadedTable table = loadTable(atLimit, "big.xlsx");
    EXPECT_EQ(table.rows().size(), 199999U);
    EXPECT_EQ(table.headers().size(), 16384U);
    EXPECT_EQ(table.columnKeys().back(), "far");
    EXPECT_EQ(table.cell(table.rows().back(), "hours"), "199999");
    // The last data row has no cell under "far", so it reads as empty.
    EXPECT_EQ(table.cell(table.rows().back(), "far"), "");

    // 200001 rows is one data row over the limit.
    const std::string overLimit = buildWorkbook({.sheetData = sheetRows(200001, header)});
    EXPECT_THAT([&] { loadTable(overLimit, "big.xlsx"); },
        ThrowsMessage<TableInputError>(StrEq("The file has more than 200000 rows.")));
}

} // namespace
} // namespace tallyline
