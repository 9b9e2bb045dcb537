/*
 * Checks how spreadsheet cells become numbers and billable flags. The cases cover hours in clock,
 * unit-word and plain forms, amounts with currency marks, grouping commas and accounting
 * parentheses, and option numbers with a default. Most tests run a table of named cases under
 * SCOPED_TRACE and compare through expectNumber, which keeps an absent result apart from zero. One
 * test checks random plain decimals against std::from_chars, another feeds mebibyte-sized cells,
 * and integers too large for 64 bits must throw with a shortened message.
 */
#include "analysis/cell_values.h"
#include "analysis/foreign_no_words.h"
#include "timesheet_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace tallyline;
using namespace tallyline::timesheet_test;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

namespace {

struct NumberCase {
    const char* name;
    std::string input;
    // nullopt means the reader must return no number at all.
    std::optional<double> expected;
};

// Absent must stay absent and never turn into zero; numbers are compared to 4 ULPs.
void expectNumber(const std::optional<double>& actual, const std::optional<double>& expected)
{
    if (!expected) {
        EXPECT_EQ(actual, std::nullopt);
        return;
    }
    ASSERT_TRUE(actual.has_value());
    // NaN never compares equal to itself, so an expected NaN is matched with isnan.
    if (std::isnan(*expected))
        EXPECT_TRUE(std::isnan(*actual)) << *actual;
    else
        EXPECT_DOUBLE_EQ(*actual, *expected);
}

} // namespace

TEST(CellValues, ReadHoursAcceptsClockTimesUnitsAndPlainNumbers)
{
    // "3:30:36" is 3 + 30/60 + 36/3600 = 3.51, and "1:75" is 1 + 75/60 = 2.25. One or two minute
    // digits make a clock time; three do not, so "3:305" reads as 3305. Hours come from the number
    // right before the h, so "01:30 h" gives 30 and "1h30" gives 1. A lone comma in a plain number
    // groups thousands, while before a unit it is a decimal comma.
    const NumberCase cases[] = {
        {"hours and minutes", "3:30", 3.5},
        {"hours, minutes and seconds", "3:30:36", 3.51},
        {"minutes beyond an hour", "1:75", 2.25},
        {"one-digit minutes", "3:5", 3 + 5.0 / 60},
        {"leading zeros do not overflow", "0000000000000000000000001:30", 1.5},
        {"largest 64-bit hours", "9223372036854775807:00", 9223372036854775807.0},
        {"three minute digits are no clock time", "3:305", 3305},
        {"hours and minutes units", "1h 45m", 1.75},
        {"minutes only", "45m", 0.75},
        {"minutes before hours", "30 m 2 h", 2.5},
        {"decimal comma before the unit", "1,5 h", 1.5},
        {"hours without minutes unit", "1h30", 1},
        {"plain decimal", "6.5", 6.5},
        {"plain comma number is thousands grouping", "7,5", 75},
        {"upper-case unit word, padded", "  2 HOURS ", 2},
        {"abbreviated unit", "2hrs", 2},
        {"minutes word", "90 min", 1.5},
        {"minutes long word", "90 minutes", 1.5},
        {"clock time with unit reads the number before h", "01:30 h", 30},
        {"hours search restarts inside a failed fraction", "1.2.3h", 2.3},
        {"minutes search skips a run not followed by m", "12 3m", 0.05},
        {"no-break space is pattern white space", "2h 30\u00A0m", 2.5},
        {"ideographic space before the unit", "1.5\u3000h", 1.5},
        {"next line is not pattern white space", "2h 30\u0085m", 2},
        {"hours beyond the double range", std::string(400, '9') + "h", infinity},
        {"hours below the smallest subnormal", "0." + std::string(400, '0') + "1h", 0},
        {"zero", "0", 0},
        {"negative", "-2", -2},
        {"letters only", "abc", std::nullopt},
        {"empty", "", std::nullopt},
        {"white space only", " \t\u3000", std::nullopt},
    };
    for (const NumberCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        expectNumber(readHours(testCase.input), testCase.expected);
    }
}

TEST(CellValues, ReadHoursRejectsIntegersBeyondSixtyFourBits)
{
    // Clock hours and minute counts must fit a signed 64-bit integer: the maximum still reads in
    // the other test, and one more throws. A long digit run is shown as its first and last twelve
    // digits, with the digit count in parentheses.
    const struct {
        const char* name;
        std::string input;
        std::string message;
    } cases[] = {
        {"clock hours", "99999999999999999999:00", "The number 99999999999999999999 in an hours cell is too large."},
        {"one above the 64-bit maximum", "9223372036854775808:00",
            "The number 9223372036854775808 in an hours cell is too large."},
        {"minutes before m", "1h 99999999999999999999 min",
            "The number 99999999999999999999 in an hours cell is too large."},
        {"a megabyte of minutes digits is shortened", std::string(oneMebibyte, '7') + "m",
            "The number 777777777777...777777777777 (1048576 digits) in an hours cell is too large."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_THAT([&] { readHours(testCase.input); }, ThrowsMessage<OversizedNumberError>(StrEq(testCase.message)));
    }
}

TEST(CellValues, ReadAmountStripsSymbolsAndResolvesCommas)
{
    // A single comma followed by two digits is decimal; followed by one, three or four it groups,
    // and several commas, or a comma with a point, group too, so "1.234,50" reads as 1.2345.
    // Parentheses make the number negative. A value past the double range is absent, while one
    // below the smallest subnormal reads as 0.
    const NumberCase cases[] = {
        {"whole number", "45", 45},
        {"currency sign and decimal comma", "\u20AC 45,00", 45},
        {"currency code after", "45 EUR", 45},
        {"code, space grouping and decimal comma", "USD 1 234,50", 1234.5},
        {"single comma with three digits groups", "1,250", 1250},
        {"single comma with one digit groups", "7,5", 75},
        {"single comma with four digits groups", "1,2345", 12345},
        {"single comma with two digits is decimal", "12,50", 12.5},
        {"several commas group", "1,234,567", 1234567},
        {"comma and point: commas group", "1,234.50", 1234.5},
        {"point before comma: commas still group", "1.234,50", 1.2345},
        {"exponent letter is dropped", "1e3", 13},
        {"second point ends the number", "1.2.3", 1.2},
        {"minus after digits ends the number", "12-5", 12},
        {"trailing point", "5.", 5},
        {"leading point", ".5", 0.5},
        {"explicit plus", "+3", 3},
        {"negative", "-7.25", -7.25},
        {"two signs", "+-5", std::nullopt},
        {"double minus", "--5", std::nullopt},
        {"accounting negative", "(12.50)", -12.5},
        {"accounting with minus inside", "(-45)", -45},
        {"accounting with symbol and grouping", "($1,234.50)", -1234.5},
        {"accounting zero", "(0)", 0},
        {"nested parentheses", "((5))", -5},
        {"line break inside parentheses is no wrapping", "(12\n)", 12},
        {"unbalanced parenthesis", "(12", 12},
        {"beyond the double range", "1" + std::string(400, '0'), std::nullopt},
        {"below the smallest subnormal", "0." + std::string(400, '0') + "1", 0},
        {"subnormal", "0." + std::string(320, '0') + "1", 1e-321},
        {"not a number", "n/a", std::nullopt},
        {"white space only", "   ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const NumberCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        expectNumber(readAmount(testCase.input), testCase.expected);
    }
}

// Digits with at most one point between them, the commonest cells, of every length
// around the fifteen digits a double holds exactly: the very double a correctly rounded
// reading gives, not one a unit of the last place away.
TEST(CellValues, PlainDecimalsReadToTheNearestDouble)
{
    // A fixed seed makes every run check the same 20000 strings.
    std::mt19937_64 random(11);
    for (int round = 0; round < 20000; ++round) {
        // The length is 1 plus 0 to 17, so 1 to 18 digits, leading zeros included.
        std::string text(1 + random() % 18, '0');
        for (char& c : text)
            c = static_cast<char>('0' + random() % 10);
        // In three cases out of four, a point replaces a digit at positions 1 to size − 2, never
        // the first or last. The size check keeps the modulus above zero.
        if (text.size() > 2 && random() % 4 != 0)
            text[1 + random() % (text.size() - 2)] = '.';
        double expected = 0;
        // from_chars rounds correctly, so its double is the exact expectation, compared with
        // EXPECT_EQ rather than within ULPs.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        SCOPED_TRACE(text);
        EXPECT_EQ(readAmount(text), expected);
        EXPECT_EQ(readHours(text), expected);
    }
}

TEST(CellValues, HostileCellsReadWithoutFailing)
{
    // Each cell is about a mebibyte, and readHours must return a result rather than throw. Where
    // hours or minutes end the text, the last number counts: a run ending in 1.5h gives 1.5, and
    // one ending in 1 m gives one minute, 1/60 hour. Digits before h read as a decimal, so a
    // mebibyte of them gives infinity, not an error.
    const NumberCase cases[] = {
        {"a megabyte of digits", std::string(oneMebibyte, '7'), std::nullopt},
        {"a megabyte of digits before h", std::string(oneMebibyte, '7') + " h", infinity},
        {"repeated clock fragments", repeated("1:", oneMebibyte), std::nullopt},
        {"repeated fractions before hours", repeated("1.", oneMebibyte) + "5h", 1.5},
        {"repeated numbers before minutes", repeated("1 ", oneMebibyte) + "m", 1.0 / 60},
        {"a megabyte of white space", repeated("\u2003", oneMebibyte), std::nullopt},
        {"NUL bytes", std::string(oneMebibyte, '\0'), std::nullopt},
        {"lone surrogates", repeated("\xED\xA0\x80", oneMebibyte), std::nullopt},
    };
    for (const NumberCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        expectNumber(readHours(testCase.input), testCase.expected);
    }
}

TEST(CellValues, IsBillableIsFalseOnlyForTheNonBillableWords)
{
    // False comes only from the trimmed cell matching a non-billable word whole, so "0.0", "none"
    // and "non billable" stay billable, as does "no" followed by a line break and another "no".
    const struct {
        std::string_view input;
        bool expected;
    } cases[] = {
        {" No ", false},
        {"INTERNAL", false},
        {"n", false},
        {"false", false},
        {"0", false},
        {"Non-Billable", false},
        {"nonbillable", false},
        {"no\u0085", false}, // next line is trimmed although it is not pattern white space
        {"", true},
        {"yes", true},
        {"x", true},
        {"0.0", true},
        {"none", true},
        {"non billable", true},
        {"no\nno", true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.input);
        EXPECT_EQ(isBillable(testCase.input), testCase.expected);
    }
}

TEST(CellValues, EveryLanguagesWordsForNoAreNotBillableOnlyWhenAskedFor)
{
    // English mode knows only English words for no; every-language mode adds other languages'
    // words. Words for yes and blank cells stay billable in both modes.
    const struct {
        const char* input;
        bool billableInEnglish;
        bool billableInEveryLanguage;
    } cases[] = {
        {"Nein", true, false},
        {" non ", true, false},
        {"N\u00C3O", true, false},
        {"\u041D\u0435\u0442", true, false},
        {"\u3044\u3044\u3048", true, false},
        {"\u5426", true, false},
        {"hapana", true, false},
        {"\u0928\u0939\u0940\u0902", true, false},
        {"not billable", true, false},
        {"no", false, false},
        {"internal", false, false},
        {"Ja", true, true},
        {"oui", true, true},
        {"", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(isBillableIn(BillableWords::english, c.input), c.billableInEnglish);
        EXPECT_EQ(isBillableIn(BillableWords::everyLanguage, c.input), c.billableInEveryLanguage);
    }
    // The mode switches only when the yes_no_any_language option is yes; a missing option, or no,
    // keeps English.
    EXPECT_EQ(billableWordsOf({}), BillableWords::english);
    EXPECT_EQ(billableWordsOf({{"yes_no_any_language", "no"}}), BillableWords::english);
    EXPECT_EQ(billableWordsOf({{"yes_no_any_language", "yes"}}), BillableWords::everyLanguage);
}

TEST(CellValues, ReadOptionNumberFallsBackToTheDefault)
{
    // Each case stores its text under maxday beside rate_default, so only the asked key is read,
    // and the result falls back to 12 when the text is missing or does not parse as a whole.
    const double defaultValue = 12;
    // Unlike readAmount, a comma here is always decimal, so "1,000" is 1. Exponents parse, so
    // "5.e1" is 50, as do the case-sensitive Infinity and NaN words; hex, inner spaces and units
    // fall back to the default.
    const struct {
        const char* name;
        std::optional<std::string> text; // nullopt: the key is missing
        double expected;
    } cases[] = {
        {"missing key", std::nullopt, defaultValue},
        {"empty", "", defaultValue},
        {"letters", "abc", defaultValue},
        {"decimal comma", "7,5", 7.5},
        {"comma is never grouping", "1,000", 1},
        {"surrounding white space", " \u00A08 \t", 8},
        {"next line is trimmed too", "8\u0085", 8},
        {"exponent", "-2.5E-1", -0.25},
        {"leading point", ".5", 0.5},
        {"trailing point with exponent", "5.e1", 50},
        {"explicit plus", "+3", 3},
        {"exponent beyond the double range", "1e400", infinity},
        {"exponent below the smallest subnormal", "1e-400", 0},
        {"infinity word", "-Infinity", -infinity},
        {"not-a-number word", "NaN", std::numeric_limits<double>::quiet_NaN()},
        {"words are case-sensitive", "infinity", defaultValue},
        {"hexadecimal", "0x10", defaultValue},
        {"exponent without digits", "1e", defaultValue},
        {"point alone", ".", defaultValue},
        {"inner space", "5 5", defaultValue},
        {"unit after the number", "8h", defaultValue},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FieldValues fieldValues{{"rate_default", "45"}};
        if (testCase.text)
            fieldValues["maxday"] = *testCase.text;
        expectNumber(readOptionNumber(fieldValues, "maxday", defaultValue), testCase.expected);
    }
}
