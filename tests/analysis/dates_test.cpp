/*
 * Tests the date readers against written examples. detectDayMonthOrder votes a file's order from
 * numeric dates where one part passes twelve. readDate reads one cell, letting that order settle
 * ambiguous day/month pairs, and readFlexibleDate accepts times and extra words. makeCalendarDate
 * and dayKey build and print dates. Each table-driven test loops over named cases under
 * SCOPED_TRACE so a failure names its case, and the PrintTo overload lets gtest print CalendarDate
 * values as day keys.
 */
#include "analysis/dates.h"
#include "timesheet_test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tallyline {

// Readable failure messages for dates.
void PrintTo(const CalendarDate& date, std::ostream* out)
{
    *out << dayKey(date);
}

} // namespace tallyline

using namespace tallyline;
using namespace tallyline::timesheet_test;

namespace {

// 2 November 2026, the expected result of most cases below.
constexpr CalendarDate november2{2026, 11, 2};

// One cell text and the date it should read to; nullopt means the reader must reject it.
struct DateCase {
    const char* name;
    std::string text;
    std::optional<CalendarDate> expected;
};

} // namespace

// Only a numeric date with a part above twelve votes; "02/11/2026" and year-first ISO dates cast
// none. One vote each way gives undecided. A date with both parts above twelve, three leading
// digits or a one-digit year also casts no vote, while leading spaces, dots, a two-digit year and
// a trailing time do not stop one.
TEST(Dates, DetectDayMonthOrderVotesOnUnambiguousNumericDates)
{
    const struct {
        const char* name;
        std::vector<std::string_view> texts;
        DayMonthOrder expected;
    } cases[] = {
        {"a day above twelve first", {"02/11/2026", "25/11/2026"}, DayMonthOrder::dayFirst},
        {"a day above twelve second", {"02/11/2026", "11/25/2026"}, DayMonthOrder::monthFirst},
        {"votes both ways", {"25/11/2026", "11/25/2026"}, DayMonthOrder::undecided},
        {"only ambiguous dates", {"02/11/2026", "2026-11-25"}, DayMonthOrder::undecided},
        {"no dates", {}, DayMonthOrder::undecided},
        {"trimmed, dotted, time after", {"  25.11.26 10:00"}, DayMonthOrder::dayFirst},
        {"both numbers above twelve", {"25/13/2026"}, DayMonthOrder::undecided},
        {"three leading digits", {"125/11/2026"}, DayMonthOrder::undecided},
        {"one-digit year", {"25/11/2"}, DayMonthOrder::undecided},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // EXPECT_EQ rather than ASSERT keeps the loop going, so every failing case is reported.
        EXPECT_EQ(detectDayMonthOrder(testCase.texts), testCase.expected);
    }
}

// The order settles only dates whose parts are both twelve or below: dayFirst and undecided read
// "02/11/2026" as 2 November, monthFirst as 11 February. A part above twelve is the day whatever
// the order, so "13/11" under monthFirst and "11/13" under dayFirst both give 13 November. The
// last case expects 2 November under monthFirst, so a numeric date followed by a time and zone
// letters is read without the order.
TEST(Dates, ReadDateSettlesAmbiguousNumbersByTheFileOrder)
{
    const struct {
        const char* text;
        DayMonthOrder order;
        std::optional<CalendarDate> expected;
    } cases[] = {
        {"02/11/2026", DayMonthOrder::dayFirst, november2},
        {"02/11/2026", DayMonthOrder::monthFirst, CalendarDate{2026, 2, 11}},
        {"02/11/2026", DayMonthOrder::undecided, november2},
        {"13/11/2026", DayMonthOrder::monthFirst, CalendarDate{2026, 11, 13}},
        {"11/13/2026", DayMonthOrder::dayFirst, CalendarDate{2026, 11, 13}},
        {"02/11/2026 10:00 CET", DayMonthOrder::monthFirst, november2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(readDate(testCase.text, testCase.order), testCase.expected);
    }
}

// Year-first forms take only two day digits, so "2026-11-025" is 2 November. Two-digit years pivot
// differently by form: numeric 70 is 1970 and 69 is 2069, with a month word 50 is 1950 and 49 is
// 2049. A numeric date with a time but no letters is rejected, while one with zone letters goes
// through the flexible reading, where 70 becomes 2070.
TEST(Dates, ReadDateRecognisesEachWrittenForm)
{
    const DateCase cases[] = {
        {"ISO with time and zone", "2026-11-02T09:15:00Z", november2},
        {"year first with slashes and a time", "2026/11/02 9:15", november2},
        {"year first with dots", "2026.11.2", november2},
        {"year first reads two day digits only", "2026-11-025", november2},
        {"padded with white space", "  2.11.2026\t", november2},
        {"nonexistent year-first date", "2026-02-30", std::nullopt},
        {"nonexistent numeric date is final", "31/04/2026", std::nullopt},
        {"leap day", "29/02/2024", CalendarDate{2024, 2, 29}},
        {"leap day of a common year", "29/02/2026", std::nullopt},
        {"numeric date with a time and no letters", "02/11/2026 10:00", std::nullopt},
        {"two-digit year 70", "02/11/70", CalendarDate{1970, 11, 2}},
        {"two-digit year 69", "02/11/69", CalendarDate{2069, 11, 2}},
        {"flexible reader puts every two-digit year in the 2000s", "02/11/70 10:00 CET", CalendarDate{2070, 11, 2}},
        {"five-digit year", "20261-11-02", std::nullopt},
        {"month word with a two-digit year", "2 Nov 26", november2},
        {"two-digit year 50 with a month word", "2 Nov 50", CalendarDate{1950, 11, 2}},
        {"two-digit year 49 with a month word", "2 Nov 49", CalendarDate{2049, 11, 2}},
        {"dashes", "02-Nov-26", november2},
        {"full month and comma", "2 November, 2026", november2},
        {"abbreviation point", "2 Nov. 2026", november2},
        {"no-break spaces", "2\u00A0Nov\u00A02026", november2},
        {"month word not in the table", "2 Mai 2026", std::nullopt},
        {"month first with comma", "Nov 2, 2026", november2},
        {"weekday and full month", "Monday, 2 November 2026", november2},
        {"ordinal day and a time", "2nd November 2026 10:00", november2},
        {"line break stops the time part", "02/11/2026 CET\nx", std::nullopt},
        {"empty", "", std::nullopt},
        {"white space only", " \u3000 ", std::nullopt},
    };
    for (const DateCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case uses undecided, so ambiguous numeric dates here read day first, as
        // "2.11.2026" gives 2 November.
        EXPECT_EQ(readDate(testCase.text, DayMonthOrder::undecided), testCase.expected);
    }
}

// Only the first year and first day met count, so "2026 March 3 2025" is 3 March 2026. A line
// break may separate date and time but not split the time. A month with no day, or a day past the
// month's end, gives nullopt. Two-digit years all land in the 2000s, so "12.11.99" is 12 November
// 2099.
TEST(Dates, ReadFlexibleDateAcceptsTimesAndScatteredWords)
{
    const DateCase cases[] = {
        {"ISO with a time", "2026-11-02 09:00", november2},
        {"ISO with a line break before the time", "2026-11-02\n09:00", november2},
        {"year first with T", "2026/11/2T10", november2},
        {"second number above twelve is the day", "11/25/26 anything", CalendarDate{2026, 11, 25}},
        {"two-digit year 99", "12.11.99", CalendarDate{2099, 11, 12}},
        {"ordinal day and of", "3rd of March 2026", CalendarDate{2026, 3, 3}},
        {"only the first year and day count", "2026 March 3 2025", CalendarDate{2026, 3, 3}},
        {"no day", "March 2026", std::nullopt},
        {"line break inside the time part", "2026-11-02 09\n00", std::nullopt},
        {"day beyond the month", "Sept 31 2026", std::nullopt},
    };
    for (const DateCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(readFlexibleDate(testCase.text), testCase.expected);
    }
}

// Each cell is a mebibyte of repeated text. readDate must reject all of them except the one that
// opens with a date. None casts a day/month vote, including "2 Nov 2026", whose month is a word.
TEST(Dates, HostileCellsReadAsAbsentOrTheirDate)
{
    const DateCase cases[] = {
        {"a megabyte of letters", std::string(oneMebibyte, 'a'), std::nullopt},
        {"a megabyte of digits", std::string(oneMebibyte, '7'), std::nullopt},
        {"repeated date fragments", repeated("1/", oneMebibyte), std::nullopt},
        {"a megabyte of white space", repeated(" \u2028", oneMebibyte), std::nullopt},
        {"a date before a megabyte of words", "2 Nov 2026" + repeated(" xyz", oneMebibyte), november2},
        {"NUL bytes", std::string(oneMebibyte, '\0'), std::nullopt},
        {"lone surrogates", repeated("\xED\xA0\x80", oneMebibyte), std::nullopt},
    };
    for (const DateCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(readDate(testCase.text, DayMonthOrder::undecided), testCase.expected);
        EXPECT_EQ(detectDayMonthOrder({testCase.text}), DayMonthOrder::undecided);
    }
}

// Parts come in as long long, so out-of-range values must be rejected rather than narrowed. Years
// run 1000 to 9999, months 1 to 12, and days up to the month's length with Gregorian leap years
// (1900 no, 2000 yes). A month of 1 + 2^32 would read as January if cut to 32 bits, yet must still
// be rejected.
TEST(Dates, MakeCalendarDateAcceptsOnlyExistingDays)
{
    const struct {
        long long year;
        long long month;
        long long day;
        bool exists;
    } cases[] = {
        {2024, 2, 29, true},
        {2026, 2, 29, false},
        {1900, 2, 29, false},
        {2000, 2, 29, true},
        {2026, 4, 30, true},
        {2026, 4, 31, false},
        {1000, 1, 1, true},
        {999, 12, 31, false},
        {9999, 12, 31, true},
        {10000, 1, 1, false},
        {2026, 0, 1, false},
        {2026, 13, 1, false},
        {2026, 1, 0, false},
        {2026, 1, 32, false},
        {2026, 1 + (1LL << 32), 1, false},
        {LLONG_MIN, 1, 1, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.year << "/" << testCase.month << "/" << testCase.day);
        const auto date = makeCalendarDate(testCase.year, testCase.month, testCase.day);
        EXPECT_EQ(date.has_value(), testCase.exists);
        if (date) {
            // Only for an existing date are its fields compared with the inputs cast to int, which
            // the accepted ranges fit.
            EXPECT_EQ(*date,
                (CalendarDate{static_cast<int>(testCase.year), static_cast<int>(testCase.month),
                    static_cast<int>(testCase.day)}));
        }
    }
}

// Month and day are zero-padded to two digits, so 5 March becomes "2026-03-05".
TEST(Dates, DayKeyPadsMonthAndDay)
{
    EXPECT_EQ(dayKey({2026, 3, 5}), "2026-03-05");
    EXPECT_EQ(dayKey(november2), "2026-11-02");
    EXPECT_EQ(dayKey({1000, 12, 31}), "1000-12-31");
}
