#include "table_input/csv_rows.h"
#include "table_input/table_input_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace tallyline;
using Rows = std::vector<std::vector<std::string>>;

namespace {

Rows csvRowsOf(std::string_view text)
{
    const RawRows raw = parseCsvRows(std::string(text));
    Rows rows;
    for (std::size_t i = 0; i < raw.rowCount(); ++i)
        rows.push_back(raw.rowTexts(i));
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
    const RawRows raw = parseCsvRows("a,,c\n,,z");
    ASSERT_EQ(raw.rowCount(), 2u);
    ASSERT_EQ(raw.rowFields(1).size(), 1u);
    EXPECT_EQ(raw.rowFields(1)[0].column, 2u);
    EXPECT_EQ(raw.fieldText(raw.rowFields(1)[0]), "z");
}

TEST(ParseCsvRows, AdmitsTheHeaderAndTwoHundredThousandDataRows)
{
    std::string text = "h\n";
    for (int i = 0; i < 200000; ++i)
        text += "1\n\n";
    EXPECT_EQ(parseCsvRows(text).rowCount(), 200001u);
    text += " \n,\t\n"; // blank rows never count
    EXPECT_EQ(parseCsvRows(text).rowCount(), 200001u);
    text += "2";
    EXPECT_THAT([&] { parseCsvRows(text); },
        testing::ThrowsMessage<TableInputError>(testing::StrEq("The file has more than 200000 rows.")));
}

TEST(ParseCsvRows, SurvivesHostileText)
{
    const std::string hugeCell(5 * 1024 * 1024, 'x');
    EXPECT_EQ(parseCsvRows("h\n" + hugeCell).rowTexts(1).front().size(), hugeCell.size());
    const std::string manyDelimiters(100000, ',');
    const RawRows wide = parseCsvRows(manyDelimiters + "x\n1");
    EXPECT_EQ(wide.rowFields(0)[0].column, 100000u);
    EXPECT_EQ(parseCsvRows(std::string("a\0b\n\0", 6)).rowCount(), 2u);
    EXPECT_EQ(parseCsvRows("\"").rowCount(), 0u);
}
