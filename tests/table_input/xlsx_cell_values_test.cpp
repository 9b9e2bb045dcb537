/*
 * Table tests for the cell value helpers: column letters of a reference turned into an index,
 * plain integers read, date serials turned into ISO dates and time serials into clock or elapsed
 * text, and a format code or built-in format id sorted into date, time of day, elapsed or plain.
 */
#include "table_input/xlsx_cell_values.h"
#include "table_input/xlsx_styles.h"

#include <gtest/gtest.h>

namespace tallyline {
namespace {

TEST(ColumnIndexOf, ReadsLeadingLettersAsBijectiveBase26)
{
    // Letters are digits 1 to 26 in base 26 and the result is one less: XFD gives 24*676 + 6*26 +
    // 4 - 1 = 16383, and longer runs stop at 1048576. Lower case counts, and a reference not
    // starting with an ASCII letter gives no index.
    const struct {
        const char* reference;
        std::optional<std::size_t> want;
    } cases[] = {
        {"A1", 0},
        {"Z9", 25},
        {"AA1", 26},
        {"az7", 51},
        {"XFD1", 16383},
        {"XFE1", 16384},
        {"ABCDE1", 494264},
        {"ABCDEF1", 1048576}, // past the cap
        {"ZZZZZZZZZZZZZZZZZZZZZZZZ1", 1048576}, // would overflow without the cap
        {"1A", std::nullopt},
        {"", std::nullopt},
        {"$A$1", std::nullopt},
        {"\xC3\x84"
         "1",
            std::nullopt},
        {"B", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnIndexOf(c.reference), c.want) << c.reference;
}

TEST(ReadInteger, AcceptsSignAndDigitsOnly)
{
    // Only one optional sign followed by digits is accepted; spaces, decimals, hex and values too
    // large for int64 give nothing.
    const struct {
        const char* text;
        std::optional<std::int64_t> want;
    } cases[] = {
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"007", 7},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1.0", std::nullopt},
        {"+-1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readInteger(c.text), c.want) << c.text;
}

TEST(SerialToIsoDate, CountsDaysFromTheSystemBase)
{
    // Whole days count from 1899-12-30 (serial 0) with no extra day in February 1900, so 60 is
    // 1900-02-28 and 61 is 1900-03-01. Spaces and exponent forms parse, years past 9999 or below 1
    // are written unpadded, and text that does not parse or lies outside the range comes back
    // unchanged.
    const struct {
        const char* text;
        bool date1904;
        const char* want;
    } cases[] = {
        {"45292", false, "2024-01-01"},
        {"45292.75", false, "2024-01-01"},
        {" 45292 ", false, "2024-01-01"},
        {"4.5292e4", false, "2024-01-01"},
        {"43830", true, "2024-01-01"}, // 1462 days fewer in the 1904 system
        {"1", false, "1899-12-31"},
        {"60", false, "1900-02-28"},
        {"61", false, "1900-03-01"},
        {"0.5", false, "1899-12-30"},
        {"0", true, "1904-01-01"},
        {"-1", false, "1899-12-29"},
        {"-0.5", false, "1899-12-29"}, // half a day before midnight is the previous day
        {"0.9999999999", false, "1899-12-31"}, // rounds to the next midnight
        {"2958465", false, "9999-12-31"},
        {"2958466", false, "10000-01-01"},
        {"-693593", false, "1-01-01"},
        {"-693594", false, "0-12-31"},
        {"-693959", false, "0-01-01"},
        {"-693960", false, "-1-12-31"},
        {"2958466.5", false, "2958466.5"},
        {"n/a", false, "n/a"},
        {"", false, ""},
        {"1e999", false, "1e999"},
        {"inf", false, "inf"},
        {"-nan", false, "-nan"},
        {"0x10", false, "0x10"},
        {"12abc", false, "12abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialToIsoDate(c.text, c.date1904), c.want) << c.text;
}

TEST(SerialToTimeText, ShowsHoursAndMinutes)
{
    // The fraction of a day becomes hours and minutes, with seconds only when not zero, rounded to
    // the nearest second: 0.0006944 is 59.996 seconds and shows 0:01. Time of day drops whole days
    // and wraps negatives, so -0.25 is 18:00, while elapsed keeps days as hours and keeps the
    // sign.
    const struct {
        const char* text;
        TimeDisplay display;
        const char* want;
    } cases[] = {
        {"0.25", TimeDisplay::timeOfDay, "6:00"},
        {"0.3541666", TimeDisplay::timeOfDay, "8:30"}, // 8:29:59.99 rounds to 8:30:00
        {"45292.375", TimeDisplay::timeOfDay, "9:00"},
        {"0.0006944", TimeDisplay::timeOfDay, "0:01"},
        {"0.5000115741", TimeDisplay::timeOfDay, "12:00:01"},
        {"-0.25", TimeDisplay::timeOfDay, "18:00"},
        {"1.5", TimeDisplay::elapsed, "36:00"},
        {"-0.25", TimeDisplay::elapsed, "-6:00"},
        {"0", TimeDisplay::elapsed, "0:00"},
        {"n/a", TimeDisplay::timeOfDay, "n/a"},
        {"3000000", TimeDisplay::elapsed, "3000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialToTimeText(c.text, c.display), c.want) << c.text;
}

TEST(ClassifyFormatCode, SeparatesDatesTimesAndPlainNumbers)
{
    using enum NumberFormatKind;
    // A bare m is a month and makes a date unless it sits next to seconds, as in mm:ss, and a code
    // with both date and time parts is a date. A bracketed h, m or s means elapsed; quoted text,
    // backslash escapes and colour or locale brackets are not read as date letters.
    const struct {
        const char* code;
        NumberFormatKind want;
    } cases[] = {
        {"yyyy-mm-dd", date}, {"d-mmm-yy", date}, {"[$-409]mmmm d, yyyy", date}, {"mm", date},
        {"dd/mm/yyyy h:mm", date}, {"h:mm AM/PM", timeOfDay}, {"hh:mm:ss", timeOfDay}, {"mm:ss", timeOfDay},
        {"[h]:mm", elapsed}, {"[HH]:MM", elapsed}, {"[mm]:ss", elapsed}, {"[ss]", elapsed}, {"0.00\"h\"", plain},
        {"\"day\"0", plain}, {"\\d0", plain}, {"[Red]0.00", plain}, {"[hhh]0", plain}, {"General", plain},
        {"0.00", plain}, {"", plain}, {"\"[h]\"0", plain},
        {"0\"unclosed d", date}, // an unclosed quote is not a literal
    };
    for (const auto& c : cases)
        EXPECT_EQ(classifyFormatCode(c.code), c.want) << c.code;
}

TEST(BuiltInFormatKind, KnowsTheDateAndTimeIds)
{
    using enum NumberFormatKind;
    // Ids outside the listed date and time ranges are plain, as 13, 26, 44, 49 and 59 show at the
    // range edges.
    const std::pair<int, NumberFormatKind> cases[] = {
        {0, plain},
        {13, plain},
        {14, date},
        {17, date},
        {18, timeOfDay},
        {21, timeOfDay},
        {22, date},
        {26, plain},
        {27, date},
        {32, timeOfDay},
        {35, timeOfDay},
        {36, date},
        {44, plain},
        {45, timeOfDay},
        {46, elapsed},
        {47, timeOfDay},
        {49, plain},
        {50, date},
        {55, timeOfDay},
        {56, timeOfDay},
        {58, date},
        {59, plain},
    };
    for (const auto& [id, want] : cases)
        EXPECT_EQ(builtInFormatKind(id), want) << id;
}

} // namespace
} // namespace tallyline
