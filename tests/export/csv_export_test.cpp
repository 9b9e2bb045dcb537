/*
 * Checks CSV export: how single cells are escaped, how a whole table is written, and how titles
 * become file names.
 */
#include "export/csv_export.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(CsvExport, EscapesCellsAgainstFormulasAndSeparators)
{
    struct Case {
        const char* name;
        std::string_view cell;
        std::string_view written;
    };
    // Cells that start with =, -, @, +, a tab or a carriage return get a leading apostrophe. Cells
    // holding a comma, a quote or a line break are wrapped in quotes, with inner quotes doubled.
    // When both rules apply, the apostrophe goes inside the quotes, so "+1,5" becomes "'+1,5". A
    // date starting with a digit is left alone.
    const Case cases[] = {
        {"plain", "Northwind", "Northwind"},
        {"empty", "", ""},
        {"comma", "Atlas, Corp", "\"Atlas, Corp\""},
        {"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"line break", "a\nb", "\"a\nb\""},
        {"formula", "=SUM(A1)", "'=SUM(A1)"},
        {"negative number", "-2.5", "'-2.5"},
        {"at sign", "@x", "'@x"},
        {"tab first", "\tx", "'\tx"},
        {"plus and comma", "+1,5", "\"'+1,5\""},
        {"carriage return first", "\rx", "\"'\rx\""},
        {"date is left alone", "2026-11-02", "2026-11-02"},
        {"semicolon and spaces pass", " a;b ", " a;b "},
        {"non-ascii passes", "Caf\u00E9", "Caf\u00E9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeCsvCell(c.cell), c.written);
    }
}

TEST(CsvExport, WritesEveryLineWithCrLf)
{
    const ResultTable table{
        "Hours by person", {"Person", "Hours"}, {{"Maren", "28.25"}, {"O'Neil, T", "-1.00"}}, std::nullopt};
    // The header line is always written, and every line ends with CRLF, including the last one. A
    // table with no rows gives the header alone.
    EXPECT_EQ(tableToCsv(table), "Person,Hours\r\nMaren,28.25\r\n\"O'Neil, T\",'-1.00\r\n");
    EXPECT_EQ(tableToCsv({"Empty", {"A", "B"}, {}, std::nullopt}), "A,B\r\n");
}

TEST(CsvExport, SlugsTitlesForFileNames)
{
    struct Case {
        std::string_view title;
        std::string_view slug;
    };
    // Letters are lowercased, and each run of other characters becomes one hyphen, with hyphens at
    // either end trimmed. A title with no ASCII letter or digit gives an empty slug.
    const Case cases[] = {
        {"Hours and value by client", "hours-and-value-by-client"},
        {"Entries to fix", "entries-to-fix"},
        {"  Padded title  ", "padded-title"},
        {"!!!", ""},
        {"\u65E5\u672C", ""},
        {"Caf\u00E9 Cr\u00E8me", "caf-cr-me"},
        {"\u212Aelvin", "kelvin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(fileSlug(c.title), c.slug);
    }
    EXPECT_EQ(csvFileName({"Hours by person", {}, {}, std::nullopt}), "tallyline-hours-by-person.csv");
    // An empty slug still keeps the prefix and the extension.
    EXPECT_EQ(csvFileName({"\u2014", {}, {}, std::nullopt}), "tallyline-.csv");
    EXPECT_EQ(csvSavedMessage({"Hours by person", {}, {}, std::nullopt}), "Hours by person saved.");
}
