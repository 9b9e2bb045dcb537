/*
 * Tests readStartOrEnd and spanOf. readStartOrEnd reads a time of day, optionally after a date,
 * into a StartOrEnd made of an optional date and seconds since midnight. spanOf turns a start and
 * an end into a TimeSpan counted in seconds since the epoch. The first test lists accepted and
 * refused spellings. The second checks which date a span falls on and how an end earlier than its
 * start is treated, then checks daysSinceEpoch against two fixed dates.
 */
#include "analysis/start_end_times.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tallyline;

namespace {

// Seconds in an hour; every expected time below is in seconds.
constexpr int hour = 3600;

} // namespace

TEST(StartEndTimes, ReadsTimesOfDayAndDatesWithATime)
{
    // 24:00 and 24:00:00 read as the end of the day, 86400 seconds, but anything later is refused.
    // 12 AM reads as 0 and 12 PM as noon, while PM after an hour above 12 and AM with hour 0 are
    // refused. A date alone, a duration and trailing words all give nothing.
    const struct {
        const char* name;
        std::string text;
        std::optional<StartOrEnd> expected;
    } cases[] = {
        {"hours and minutes", "09:00", StartOrEnd{std::nullopt, 9 * hour}},
        {"one-digit hour", "9:05", StartOrEnd{std::nullopt, 9 * hour + 5 * 60}},
        {"afternoon", "13:45", StartOrEnd{std::nullopt, 13 * hour + 45 * 60}},
        {"seconds", "09:00:30", StartOrEnd{std::nullopt, 9 * hour + 30}},
        {"AM", "9:00 AM", StartOrEnd{std::nullopt, 9 * hour}},
        {"pm without a space", "1:30pm", StartOrEnd{std::nullopt, 13 * hour + 30 * 60}},
        {"noon", "12:00 PM", StartOrEnd{std::nullopt, 12 * hour}},
        {"midnight", "12:00 a.m.", StartOrEnd{std::nullopt, 0}},
        {"end of day", "24:00", StartOrEnd{std::nullopt, 24 * hour}},
        {"end of day with seconds", "24:00:00", StartOrEnd{std::nullopt, 24 * hour}},
        {"padded", "  10:23 AM ", StartOrEnd{std::nullopt, 10 * hour + 23 * 60}},
        {"ISO date and time", "2026-11-02 09:00", StartOrEnd{CalendarDate{2026, 11, 2}, 9 * hour}},
        {"ISO with T", "2026-11-02T17:15:00", StartOrEnd{CalendarDate{2026, 11, 2}, 17 * hour + 15 * 60}},
        {"US date and time", "11/02/2026 09:00:00 AM", StartOrEnd{CalendarDate{2026, 11, 2}, 9 * hour}},
        {"empty", "", std::nullopt},
        {"a duration", "2.5", std::nullopt},
        {"a date alone", "2026-11-02", std::nullopt},
        {"minutes out of range", "09:60", std::nullopt},
        {"seconds out of range", "09:00:60", std::nullopt},
        {"a second past the day's end", "24:00:01", std::nullopt},
        {"one-digit minutes", "9:5", std::nullopt},
        {"hour past the day", "25:00", std::nullopt},
        {"after the day's end", "24:01", std::nullopt},
        {"thirteen o'clock PM", "13:00 PM", std::nullopt},
        {"zero AM", "0:30 AM", std::nullopt},
        {"three-digit hour", "100:00", std::nullopt},
        {"words", "nine o'clock", std::nullopt},
        {"bad date before a time", "someday 09:00", std::nullopt},
        {"text after the time", "09:00 sharp", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // monthFirst is why 11/02/2026 reads as 2 November.
        EXPECT_EQ(readStartOrEnd(c.text, DayMonthOrder::monthFirst), c.expected);
    }
}

TEST(StartEndTimes, SpansFallOnTheEntrysDayAndCrossMidnight)
{
    const CalendarDate day{2026, 11, 2};
    // Seconds from the epoch to midnight of 2026-11-02, the base for the dated expectations.
    const std::int64_t dayStart = daysSinceEpoch(day) * 24 * hour;
    // Builds a StartOrEnd from seconds and an optional date, undated by default.
    const auto at = [](int seconds, std::optional<CalendarDate> date = std::nullopt) {
        return StartOrEnd{date, seconds};
    };
    // An undated end before its start moves to the next day, so 22:00 to 01:00 ends at 25 hours. A
    // dated end before its start stays where it is, leaving a negative span. With no date anywhere
    // the span counts from day zero. A start's own date, 2026-11-03, is used instead of the
    // entry's date: 24 + 9 = 33 hours past dayStart.
    const struct {
        const char* name;
        StartOrEnd start;
        StartOrEnd end;
        std::optional<CalendarDate> entryDate;
        TimeSpan expected;
    } cases[] = {
        {"times on the entry's date", at(9 * hour), at(11 * hour), day, {dayStart + 9 * hour, dayStart + 11 * hour}},
        {"end before start is the next day", at(22 * hour), at(1 * hour), day,
            {dayStart + 22 * hour, dayStart + 25 * hour}},
        {"no date anywhere still gives the length", at(22 * hour), at(2 * hour), std::nullopt, {22 * hour, 26 * hour}},
        {"the start's own date wins", at(9 * hour, CalendarDate{2026, 11, 3}), at(10 * hour), day,
            {dayStart + 33 * hour, dayStart + 34 * hour}},
        {"a dated end before its start stays", at(9 * hour, day), at(8 * hour, day), std::nullopt,
            {dayStart + 9 * hour, dayStart + 8 * hour}},
        {"dated across midnight", at(23 * hour, day), at(hour, CalendarDate{2026, 11, 3}), std::nullopt,
            {dayStart + 23 * hour, dayStart + 25 * hour}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spanOf(c.start, c.end, c.entryDate), c.expected);
    }
    EXPECT_EQ(daysSinceEpoch({1970, 1, 1}), 0);
    // 30 years with 7 leap days, plus January and February of leap year 2000: 30 × 365 + 7 + 31 +
    // 29 = 11017.
    EXPECT_EQ(daysSinceEpoch({2000, 3, 1}), 11017);
}
