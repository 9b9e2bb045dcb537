/*
 * Tests how headers become column keys and how buildLoadedTable turns raw rows into a table. The
 * table is checked for trimmed cells, numbered rows, dropped blank rows, lookup by key, sparse
 * cell storage and UTF-16 input. render prints each row's number and every key=text pair, so a
 * whole table compares as one string. tableOf parses CSV and builds a table named "t.csv" with no
 * sheet name.
 */
#include "table_input/csv_rows.h"
#include "table_input/loaded_table.h"
#include "table_input/table_input_error.h"
#include "table_input/text_decoding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using testing::ElementsAre;

namespace {

// One line per row: "rowNumber key=text key=text ...", every column key listed.
std::string render(const LoadedTable& table)
{
    std::string out;
    for (const TableRow& row : table.rows()) {
        out += std::to_string(row.rowNumber);
        for (const auto& [key, text] : table.cellsOf(row))
            out += " " + key + "=" + text;
        out += "\n";
    }
    return out;
}

LoadedTable tableOf(std::string_view csv)
{
    return buildLoadedTable(parseCsvRows(std::string(csv)), "t.csv", std::nullopt);
}

} // namespace

TEST(ColumnKey, FoldsHeadersIntoLetterAndDigitKeys)
{
    struct Case {
        const char* header;
        std::size_t position;
        const char* key;
    };
    const Case cases[] = {
        {"Hourly Rate (\u20AC)", 0, "hourlyrate"},
        {"Start date", 0, "startdate"},
        {"", 2, "column3"},
        {"#", 0, "column1"},
        {"Caf\u00E9", 0, "caf"},
        {"Constructor", 3, "column_4"},
        {"PROTOTYPE", 0, "column_1"},
        {"__proto__", 1, "proto"},
        {"\u212Aelvin", 0, "kelvin"},
        {"\u0130D", 0, "id"},
        {"\u65E5\u4ED8", 4, "column5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(columnKey(c.header, c.position), c.key);
    }
}

TEST(UniqueColumnKeys, SuffixesRepeatsAndNeverReusesAKey)
{
    EXPECT_THAT(uniqueColumnKeys({"Date", "date", "DATE"}), ElementsAre("date", "date_2", "date_3"));
    EXPECT_THAT(uniqueColumnKeys({"", "#"}), ElementsAre("column1", "column2"));
    // "constructor" at position 1 takes column_2. The next repeat of "column" would also be
    // column_2, so it moves on to column_3, and the last one gets column_4.
    EXPECT_THAT(uniqueColumnKeys({"Column", "constructor", "Column", "Column"}),
        ElementsAre("column", "column_2", "column_3", "column_4"));
}

TEST(BuildLoadedTable, TrimsCellsAndNumbersRetainedRows)
{
    // Cells and headers are trimmed. Row numbers count retained rows after the header, so the
    // blank line and ", ," use none. The cell "extra" has no header and does not appear, and
    // "only" leaves hours empty.
    const LoadedTable table = tableOf(" Date , Hours \n2026-11-02, 6.5 \n\n, ,\n2026-11-03,7,extra\nonly\n");
    EXPECT_THAT(table.headers(), ElementsAre("Date", "Hours"));
    EXPECT_THAT(table.columnKeys(), ElementsAre("date", "hours"));
    EXPECT_EQ(render(table),
        "2 date=2026-11-02 hours=6.5\n"
        "3 date=2026-11-03 hours=7\n"
        "4 date=only hours=\n");
    EXPECT_EQ(table.name(), "t.csv");
    EXPECT_FALSE(table.sheetName().has_value());
}

TEST(BuildLoadedTable, BlankHeaderCellsStillMakeColumns)
{
    // Blank header cells still get columns, keyed by position: column2 and column3.
    const LoadedTable table = tableOf("Date,,\n1,5,6\n");
    EXPECT_THAT(table.headers(), ElementsAre("Date", "", ""));
    EXPECT_THAT(table.columnKeys(), ElementsAre("date", "column2", "column3"));
    EXPECT_EQ(render(table), "2 date=1 column2=5 column3=6\n");
}

TEST(BuildLoadedTable, ReachesCellsByKey)
{
    const LoadedTable table = tableOf("a,b,c\n1,,3");
    const TableRow& row = table.rows().front();
    EXPECT_EQ(table.cell(row, "c"), "3");
    EXPECT_EQ(table.cell(row, "b"), "");
    // An unknown key reads as empty rather than failing. columnIndex reports it as absent.
    EXPECT_EQ(table.cell(row, "missing"), "");
    EXPECT_EQ(table.columnIndex("c"), 2u);
    EXPECT_FALSE(table.columnIndex("d").has_value());
}

TEST(BuildLoadedTable, ARowWithTextOnlyBeyondTheHeadersIsStillARow)
{
    // ",x" has text only past the single header column. It still counts as row 2, with a empty.
    EXPECT_EQ(render(tableOf("a\n,x\n1")), "2 a=\n3 a=1\n");
}

TEST(BuildLoadedTable, NeedsAHeaderAndADataRow)
{
    // Cases: header only, header followed only by blank rows, and empty text.
    for (const std::string_view csv : {"date,hours", "date,hours\n\n ,\n", ""}) {
        SCOPED_TRACE(csv);
        EXPECT_THAT([&] { tableOf(csv); },
            testing::ThrowsMessage<TableInputError>(
                testing::StrEq("The file needs a header row and at least one data row.")));
    }
}

TEST(BuildLoadedTable, StoresOnlyTheCellsARowHas)
{
    // A header 16384 columns wide above rows of two cells: each row keeps two cells.
    RawRows raw;
    // Each field is built with appendToField and placed with endField at its column. The header
    // gets cells at columns 0 and 16383, so it is 16384 wide.
    raw.appendToField("first");
    raw.endField(0);
    raw.appendToField("last");
    raw.endField(16383);
    raw.endRow();
    for (int i = 0; i < 200000; ++i) {
        raw.appendToField("x");
        raw.endField(0);
        raw.appendToField("y");
        raw.endField(1);
        raw.endRow();
    }
    const LoadedTable table = buildLoadedTable(std::move(raw), "wide.xlsx", "Sheet1");
    EXPECT_EQ(table.columnKeys().size(), 16384u);
    EXPECT_EQ(table.columnKeys()[1], "column2");
    EXPECT_EQ(table.rows().size(), 200000u);
    const TableRow& last = table.rows().back();
    // The row stores only its two cells, not 16384.
    EXPECT_EQ(last.cellCount, 2u);
    EXPECT_EQ(table.cellAt(last, 1), "y");
    // A column past the stored cells reads as empty.
    EXPECT_EQ(table.cellAt(last, 16383), "");
    EXPECT_EQ(table.sheetName(), "Sheet1");
}

TEST(BuildLoadedTable, Utf16FileReadsLikeItsUtf8Twin)
{
    const std::string utf8 = "date,hours\r\n2026-11-02,6.5\r\n";
    // The FF FE byte order mark followed by each ASCII byte and a zero byte gives little-endian
    // UTF-16 of the same text.
    std::string utf16 = "\xFF\xFE";
    for (const char c : utf8) {
        utf16.push_back(c);
        utf16.push_back('\0');
    }
    EXPECT_EQ(render(tableOf(decodeText(utf16))), render(tableOf(utf8)));
}
