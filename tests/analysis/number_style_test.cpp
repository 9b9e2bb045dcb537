/*
 * Tests decimal-comma handling in four parts: withDecimalPoint rewrites text, readHoursIn and
 * readAmountIn read a value under either NumberStyle, and numberStyleOf picks the style from the
 * decimal_comma field value. The reader cases show that the same text can read differently by
 * style and by reader, so each row checks all four combinations.
 */
#include "analysis/number_style.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tallyline;

// With exactly one comma, full stops are dropped as thousands separators and the comma becomes a
// point, even with a currency sign before or a unit after. With no comma or several commas the
// text comes back unchanged, so 1.234 stays a decimal.
TEST(NumberStyle, ADecimalCommaIsRewrittenOnlyWhenTheTextHoldsExactlyOneComma)
{
    struct Case {
        const char* name;
        std::string_view input;
        std::string_view expected;
    };
    const Case cases[] = {
        {"hours", "2,5", "2.5"},
        {"full stops as thousands separators", "1.234,50", "1234.50"},
        {"a rate with one decimal", "95,0", "95.0"},
        {"a unit after the number", "2,5 h", "2.5 h"},
        {"several thousands groups", "1.234.567,89", "1234567.89"},
        {"a currency sign", "\u20AC 1.250,00", "\u20AC 1250.00"},
        {"several commas are left as written", "1,234,567", "1,234,567"},
        {"several commas and a full stop are left as written", "1,234,567.50", "1,234,567.50"},
        {"a text without a comma is left as written", "1.234", "1.234"},
        {"a clock time", "1:30", "1:30"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withDecimalPoint(c.input), c.expected);
    }
}

// Under the point style "2,5" reads as 25 and "1.234,50" as 1.2345, while the comma style gives
// 2.5 and 1234.5; "0,75" reads 0.75 in both. The readers differ too: "3:30" is 3.5 hours as a
// clock time but 330 as an amount, and "2,5 h" is 2.5 hours under either style but 25 as a
// point-style amount. Blank or unreadable text gives no value.
TEST(NumberStyle, ReadersTakeTheStyleIntoAccount)
{
    struct Case {
        const char* name;
        std::string_view input;
        std::optional<double> hoursWithPoint;
        std::optional<double> hoursWithComma;
        std::optional<double> amountWithPoint;
        std::optional<double> amountWithComma;
    };
    const Case cases[] = {
        {"one decimal", "2,5", 25, 2.5, 25, 2.5},
        {"a rate with one decimal", "95,0", 950, 95, 950, 95},
        {"two decimals read alike", "0,75", 0.75, 0.75, 0.75, 0.75},
        {"thousands and decimals", "1.234,50", 1.2345, 1234.5, 1.2345, 1234.5},
        {"three decimals", "2,125", 2125, 2.125, 2125, 2.125},
        {"several commas", "1,234,567", 1234567, 1234567, 1234567, 1234567},
        {"a unit after the number", "2,5 h", 2.5, 2.5, 25, 2.5},
        {"no comma", "6.5", 6.5, 6.5, 6.5, 6.5},
        {"a clock time", "3:30", 3.5, 3.5, 330, 330},
        {"blank", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"unreadable", "n/a", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readHoursIn(NumberStyle::decimalPoint, c.input), c.hoursWithPoint);
        EXPECT_EQ(readHoursIn(NumberStyle::decimalComma, c.input), c.hoursWithComma);
        EXPECT_EQ(readAmountIn(NumberStyle::decimalPoint, c.input), c.amountWithPoint);
        EXPECT_EQ(readAmountIn(NumberStyle::decimalComma, c.input), c.amountWithComma);
    }
}

// Only the exact text yes selects the comma style; a missing key, no, or empty text all give
// decimalPoint.
TEST(NumberStyle, TheOptionIsOnOnlyForYes)
{
    struct Case {
        const char* name;
        FieldValues values;
        NumberStyle expected;
    };
    const Case cases[] = {
        {"missing", {}, NumberStyle::decimalPoint},
        {"off", {{"decimal_comma", "no"}}, NumberStyle::decimalPoint},
        {"empty", {{"decimal_comma", ""}}, NumberStyle::decimalPoint},
        {"on", {{"decimal_comma", "yes"}}, NumberStyle::decimalComma},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numberStyleOf(c.values), c.expected);
    }
}
