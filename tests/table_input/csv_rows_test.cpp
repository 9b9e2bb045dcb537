/*
 * Tests the delimited-text reader: delimiter detection, splitting into rows and fields, finding a
 * record boundary, and reading in two runs split at that boundary. rawRowTexts flattens RawRows
 * into plain string vectors so whole results compare with EXPECT_EQ. rowsReadByteByByte is a slow
 * reference reader, and random texts must give the same rows from it as from parseCsvRows and
 * parseCsvRowsSplitAt. The row limit is checked as a header plus 200000 data rows, over one run
 * and over two.
 */
#include "table_input/csv_rows.h"
#include "table_input/table_input_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

using namespace tallyline;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Rows are taken by index from 0 to rowCount, with the texts each row yields.
Rows rawRowTexts(const RawRows& raw)
{
    Rows rows;
    for (std::size_t i = 0; i < raw.rowCount(); ++i)
        rows.push_back(raw.rowTexts(i));
    return rows;
}

Rows csvRowsOf(std::string_view text)
{
    return rawRowTexts(parseCsvRows(std::string(text)));
}

// Each "1\n\n" adds one row and one blank line that yields none. The result is the header plus
// 200000 data rows, exactly 200001 rows.
std::string twoHundredThousandOneRows()
{
    std::string text = "h\n";
    for (int i = 0; i < 200000; ++i)
        text += "1\n\n";
    return text;
}

// A byte at a time, as the rules read: the reader's block scans must give the same rows.
Rows rowsReadByteByByte(std::string_view text)
{
    // The reference reader uses the same detectDelimiter, so only the splitting itself is
    // compared.
    const char delimiter = detectDelimiter(text);
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t column = 0;
    bool insideQuotes = false;
    // A row survives only when some field holds more than whitespace. This is what makes blank and
    // delimiter-only lines vanish.
    bool rowKeepsAField = false;
    const auto endField = [&] {
        // A whitespace-only field is dropped, but the column still advances, so later fields keep
        // their positions. A field with text keeps its spaces untouched.
        if (field.find_first_not_of(" \t\r\n") != std::string::npos) {
            // The row is padded with empty strings up to this column. For example, ",,z" becomes
            // {"", "", "z"}.
            row.resize(std::max(row.size(), column + 1));
            row[column] = field;
            rowKeepsAField = true;
        }
        field.clear();
        ++column;
    };
    const auto endRow = [&] {
        // Only one carriage return is removed, and only at a row's end. So "a\r\r\n" keeps "a\r",
        // and a lone '\r' elsewhere stays as text.
        if (!field.empty() && field.back() == '\r')
            field.pop_back();
        endField();
        if (rowKeepsAField)
            rows.push_back(row);
        row.clear();
        column = 0;
        rowKeepsAField = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside quotes, a doubled quote yields one literal quote and skips its partner. Anywhere
        // else, a quote only toggles the quoted state.
        if (insideQuotes && c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (c == '"') {
            // A quote in the middle of a field also toggles. So ab"c,d"e reads as the single field
            // abc,de.
            insideQuotes = !insideQuotes;
        } else if (insideQuotes || (c != delimiter && c != '\n')) {
            field += c;
        } else if (c == delimiter) {
            endField();
        } else {
            endRow();
        }
    }
    // This flushes the last row when the text has no final line feed. An unclosed quote simply
    // carries the rest of the text into that field.
    endRow();
    return rows;
}

} // namespace

TEST(DetectDelimiter, CountsCandidatesOutsideQuotesInTheFirstEightLines)
{
    struct Case {
        const char* name;
        std::string_view text;
        char delimiter;
    };
    // The last case has eight lines that all lie inside the quote, and the semicolons sit on the
    // ninth line. Nothing is counted, so comma wins, as for a text with no candidates.
    const Case cases[] = {
        {"semicolons", "a;b;c\n1;2;3", ';'},
        {"tie goes to comma", "a,b;c", ','},
        {"tabs only", "a\tb\n1\t2", '\t'},
        {"nothing gives comma", "abc\ndef", ','},
        {"commas inside quotes do not count", "\"a,b,c\";\"d,e\"\n1;2", ';'},
        {"doubled quotes do not toggle", "\"a\"\",\"\"b\";c;d", ';'},
        {"ninth line is not looked at", "a;b\n1\n2\n3\n4\n5\n6\n7\n,,,,,,,,", ';'},
        {"quotes do not protect line breaks", "\"1\n2\n3\n4\n5\n6\n7\n8\n9\";a;b", ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectDelimiter(c.text), c.delimiter);
    }
}

TEST(ParseCsvRows, SplitsRecordsAndFields)
{
    struct Case {
        const char* name;
        std::string_view text;
        Rows rows;
    };
    const Case cases[] = {
        {"crlf and no final line feed", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"final line feed adds no row", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"doubled quote inside quotes", "a,b\n\"say \"\"hi\"\"\",2", {{"a", "b"}, {"say \"hi\"", "2"}}},
        {"quoted line break stays in the cell", "a,b\n\"x\ny\",2", {{"a", "b"}, {"x\ny", "2"}}},
        {"quote in the middle starts a quoted stretch", "h\nab\"c,d\"e", {{"h"}, {"abc,de"}}},
        {"blank and delimiter-only lines vanish", "a,b\n\n , \t,\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"lone carriage return does not end a row", "a\rb,c\n1,2", {{"a\rb", "c"}, {"1", "2"}}},
        {"only one trailing carriage return goes", "a\r\r\n1", {{"a\r"}, {"1"}}},
        {"unclosed quote takes the rest", "a,b\n1,\"2\n3,4", {{"a", "b"}, {"1", "2\n3,4"}}},
        {"fields keep their spaces", "a , b\n 1 ,2", {{"a ", " b"}, {" 1 ", "2"}}},
        {"quoted crlf keeps both characters", "a\n\"x\r\ny\"", {{"a"}, {"x\r\ny"}}},
        {"empty quoted fields are blank", "a,b\n\"\",\"\"\n1,2", {{"a", "b"}, {"1", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(csvRowsOf(c.text), c.rows);
    }
}

TEST(ParseCsvRows, KeepsOnlyTheColumnsOfFieldsThatHoldText)
{
    // In the second row, only "z" holds text. Its single stored field keeps column 2, not position
    // 0.
    const RawRows raw = parseCsvRows("a,,c\n,,z");
    ASSERT_EQ(raw.rowCount(), 2u);
    ASSERT_EQ(raw.rowFields(1).size(), 1u);
    EXPECT_EQ(raw.rowFields(1)[0].column, 2u);
    EXPECT_EQ(raw.fieldText(raw.rowFields(1)[0]), "z");
}

TEST(ParseCsvRows, AdmitsTheHeaderAndTwoHundredThousandDataRows)
{
    std::string text = twoHundredThousandOneRows();
    // 200001 rows is the header plus the 200000 allowed data rows. Appending "2" makes one data
    // row too many.
    EXPECT_EQ(parseCsvRows(text).rowCount(), 200001u);
    text += " \n,\t\n"; // blank rows never count
    EXPECT_EQ(parseCsvRows(text).rowCount(), 200001u);
    text += "2";
    EXPECT_THAT([&] { parseCsvRows(text); },
        testing::ThrowsMessage<TableInputError>(testing::StrEq("The file has more than 200000 rows.")));
}

TEST(ParseCsvRows, SurvivesHostileText)
{
    // A 5 MB cell is kept whole. A run of 100000 delimiters puts "x" at column 100000. NUL bytes
    // are ordinary text, so "a\0b\n\0" gives two rows. A lone quote opens an empty quoted field,
    // and that gives no row.
    const std::string hugeCell(5 * 1024 * 1024, 'x');
    EXPECT_EQ(parseCsvRows("h\n" + hugeCell).rowTexts(1).front().size(), hugeCell.size());
    const std::string manyDelimiters(100000, ',');
    const RawRows wide = parseCsvRows(manyDelimiters + "x\n1");
    EXPECT_EQ(wide.rowFields(0)[0].column, 100000u);
    EXPECT_EQ(parseCsvRows(std::string("a\0b\n\0", 6)).rowCount(), 2u);
    EXPECT_EQ(parseCsvRows("\"").rowCount(), 0u);
}

TEST(RecordBoundaryFrom, FindsTheFirstLineFeedOutsideQuotes)
{
    struct Case {
        const char* name;
        std::string_view text;
        std::size_t from;
        std::optional<std::size_t> boundary;
    };
    // Quote state is tracked from the start of the text, not from `from`. In "h\n\"x\ny\"\nz" from
    // 3, the quote opened at 2 hides the line feed at 4 and closes at 6, so the boundary is 7.
    // Starting at the text's end gives no boundary.
    const Case cases[] = {
        {"the line feed at the point", "a\nb", 1, 1},
        {"a quoted line feed spanning the point is passed over", "h\n\"x\ny\"\nz", 3, 7},
        {"doubled quotes keep the quotes open", "\"a\"\"\nb\"\nc", 4, 7},
        {"crlf: the line feed after the carriage return", "a\r\nb", 0, 2},
        {"a quote in the middle of a field opens quotes", "ab\"c\nd\"\ne", 0, 7},
        {"one record has none", "a,b,c", 0, std::nullopt},
        {"every later line feed quoted", "a\n\"b\nc", 2, std::nullopt},
        {"from the end", "a\n", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recordBoundaryFrom(c.text, c.from), c.boundary);
    }
}

// Read in two runs at every boundary the scan finds, a text gives the rows it gives
// read whole.
TEST(ParseCsvRowsSplitAt, GivesTheRowsOfOneRunAtEveryBoundary)
{
    struct Case {
        const char* name;
        std::string_view text;
    };
    const Case cases[] = {
        {"quotes spanning lines", "a,b\n\"x\ny\",2\n\"say \"\"hi\"\"\n\",3\n4,\"\n\"\n"},
        {"crlf line ends", "a,b\r\n1,2\r\n\r\n3,\"4\r\n5\"\r\n6,7"},
        {"one record and its line feed", "a,b,c\n"},
        {"blank lines first: the header width comes from the later run", "\n \n,\na,,\n1\n"},
        {"a quote left open in the later run", "a\n1\n\"2\n3"},
        {"semicolons", "a;b\n1;\"2;3\"\n4;5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RawRows whole = parseCsvRows(std::string(c.text));
        // Every start position is tried, so each boundary the scan can return is split at. Several
        // starts may lead to the same boundary.
        for (std::size_t from = 0; from < c.text.size(); ++from) {
            const auto boundary = recordBoundaryFrom(c.text, from);
            if (!boundary)
                continue;
            SCOPED_TRACE(*boundary);
            const RawRows split = parseCsvRowsSplitAt(std::string(c.text), *boundary);
            EXPECT_EQ(rawRowTexts(split), rawRowTexts(whole));
            // The header width must match too. In the blank-lines-first case, the header lies
            // wholly in the later run.
            EXPECT_EQ(split.firstRowWidth(), whole.firstRowWidth());
            EXPECT_EQ(split.text(), whole.text());
        }
    }
}

TEST(ParseCsvRowsSplitAt, HoldsTheRowLimitOverBothRuns)
{
    std::string text = twoHundredThousandOneRows();
    // A boundary near the middle puts about half the rows in each run. The limit must apply to
    // their sum.
    const auto middle = recordBoundaryFrom(text, text.size() / 2);
    ASSERT_TRUE(middle);
    EXPECT_EQ(parseCsvRowsSplitAt(text, *middle).rowCount(), 200001u);
    text += "2";
    EXPECT_THAT([&] { parseCsvRowsSplitAt(text, *middle); },
        testing::ThrowsMessage<TableInputError>(testing::StrEq("The file has more than 200000 rows.")));
}

// Texts of every length around the sixteen-byte blocks the reader scans, made of the
// bytes it stops at, read whole and in two runs.
TEST(ParseCsvRows, GivesTheRowsOfAByteByByteReadingOfRandomTexts)
{
    // The fixed seed makes every failing text repeat from run to run.
    std::mt19937 random(7);
    // The comma and the quote appear twice in the alphabet, so they are drawn twice as often as
    // the other characters.
    constexpr std::string_view alphabet = "ab ,,\"\"\n\r;";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 79 bytes, across several sixteen-byte blocks.
        std::string text(random() % 80, ' ');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        SCOPED_TRACE(testing::PrintToString(text));
        const Rows expected = rowsReadByteByByte(text);
        EXPECT_EQ(csvRowsOf(text), expected);
        // A split is tried only when some record boundary lies at or after the halfway point.
        if (const auto boundary = recordBoundaryFrom(text, text.size() / 2)) {
            EXPECT_EQ(rawRowTexts(parseCsvRowsSplitAt(text, *boundary)), expected);
        }
    }
}
