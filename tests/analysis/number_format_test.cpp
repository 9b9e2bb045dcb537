/*
 * Checks the three text formatters of the analysis against tables of doubles: formatFixed with a
 * chosen number of decimals, formatMoney with thousands grouping, and formatPercent for a share.
 * Each test walks its table under SCOPED_TRACE so a failing row names itself. Together the cases
 * pin rounding of the stored binary value half away from zero, the sign on negative zero and on
 * values that round to zero, exponent form from 1e21 upward, and the words Infinity and NaN.
 */
#include "analysis/number_format.h"
#include "timesheet_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

using namespace tallyline;
using namespace tallyline::timesheet_test;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// Negated, this is a nonzero negative value that rounds to zero even at twenty decimals, so it
// tells a kept minus sign apart from negative zero, which drops it.
constexpr double smallestSubnormal = std::numeric_limits<double>::denorm_min();
// The largest double below 1e21, the last one written with plain digits.
constexpr double justBelow1e21 = 999999999999999868928.0;

} // namespace

// Rounding works on the stored double, not on the typed decimal: 0.125 is exact, a true tie, and
// goes up to 0.13, while 2.675 is stored a little below 2.675 and goes down to 2.67. Below 1e21
// the output is plain digits with exactly the asked decimals; from 1e21 up it is the shortest
// round-trip digits in exponent form, and decimals are ignored.
TEST(NumberFormat, FormatFixedRoundsTheExactBinaryValueHalfAwayFromZero)
{
    const struct {
        const char* name;
        double value;
        int decimals;
        std::string_view expected;
    } cases[] = {
        {"exact tie rounds up", 0.125, 2, "0.13"},
        {"stored just below the tie", 2.675, 2, "2.67"},
        {"stored just below the tie again", 1.005, 2, "1.00"},
        {"stored just above the tie", 0.05, 1, "0.1"},
        {"tie with no decimals", 2.5, 0, "3"},
        {"another tie with no decimals", 12.5, 0, "13"},
        {"negative tie rounds away from zero", -2.5, 0, "-3"},
        {"largest double below one half", 0.49999999999999994, 0, "0"},
        {"whole number without point", 12, 0, "12"},
        {"carry into a new integer digit", 9.9999, 2, "10.00"},
        {"carry through twenty decimals", 1e-7, 20, "0.00000010000000000000"},
        {"twenty exact decimals", 0.1, 20, "0.10000000000000000555"},
        {"hours are never grouped", 12345.5, 2, "12345.50"},
        {"negative rounding to zero keeps its sign", -0.001, 2, "-0.00"},
        {"negative subnormal keeps its sign", -smallestSubnormal, 20, "-0.00000000000000000000"},
        {"negative zero has no sign", -0.0, 2, "0.00"},
        {"negative zero without decimals", -0.0, 0, "0"},
        {"largest plain form", justBelow1e21, 2, "999999999999999868928.00"},
        {"1e20 in plain digits", 1e20, 0, "100000000000000000000"},
        {"1e21 in exponent form", 1e21, 2, "1e+21"},
        {"shortest round-trip digits", 1.5e22, 2, "1.5e+22"},
        {"negative exponent form", -1e21, 0, "-1e+21"},
        {"many shortest digits", 1.2345678901234567e21, 2, "1.2345678901234568e+21"},
        {"three-digit exponent", 1e300, 2, "1e+300"},
        {"infinity", infinity, 2, "Infinity"},
        {"negative infinity", -infinity, 2, "-Infinity"},
        {"not a number", notANumber, 2, "NaN"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(formatFixed(testCase.value, testCase.decimals), testCase.expected);
    }
}

// Money always shows two decimals and a comma every three integer digits; 999.995 rounding to
// 1,000.00 shows the carry gaining a group, and the exponent and non-finite forms are the same as
// formatFixed's.
TEST(NumberFormat, FormatMoneyGroupsThousandsAndKeepsTwoDecimals)
{
    const struct {
        double value;
        std::string_view expected;
    } cases[] = {
        {1977.5, "1,977.50"},
        {-1234.5, "-1,234.50"},
        {1000000, "1,000,000.00"},
        {12345.5, "12,345.50"},
        {-5, "-5.00"},
        {123, "123.00"},
        {0, "0.00"},
        {-0.0, "0.00"},
        {999.995, "1,000.00"},
        {-0.001, "-0.00"},
        {justBelow1e21, "999,999,999,999,999,868,928.00"},
        {1e21, "1e+21"},
        {-1.5e22, "-1.5e+22"},
        {1e300, "1e+300"},
        {infinity, "Infinity"},
        {-infinity, "-Infinity"},
        {notANumber, "NaN"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        EXPECT_EQ(formatMoney(testCase.value), testCase.expected);
    }
}

// The share is a fraction shown times 100 with one decimal: 0.8552 is 85.52, shown as 85.5; 2/3 is
// 66.66..., shown as 66.7. NaN still gets the percent sign.
TEST(NumberFormat, FormatPercentShowsOneDecimal)
{
    const struct {
        double share;
        std::string_view expected;
    } cases[] = {
        {0.8552, "85.5%"},
        {1, "100.0%"},
        {0, "0.0%"},
        {2.0 / 3, "66.7%"},
        {-0.5, "-50.0%"},
        {notANumber, "NaN%"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.share);
        EXPECT_EQ(formatPercent(testCase.share), testCase.expected);
    }
}
