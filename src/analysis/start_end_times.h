#pragma once

// The start and end cells of an entry: a time of day ("09:00", "9:00 AM", "13:45:30")
// or a date with a time ("2026-11-02 09:00", "11/02/2026 09:00:00 AM"). Like the date
// readers, these are hand-written scanners; text that does not read is absent.

#include "analysis/dates.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallyline {

// Seconds since midnight, 0 to 86,400 ("24:00" closes a day), or -1 for a text that
// is no time of day.
int secondsOfDayIn(std::string_view text);

// The same as an optional. Inline, since it runs for every start and end cell: an
// optional handed back through a call goes through the stack, at a cost greater than
// the reading's own.
inline std::optional<int> readTimeOfDay(std::string_view text)
{
    const int seconds = secondsOfDayIn(text);
    return seconds >= 0 ? std::optional(seconds) : std::nullopt;
}

struct StartOrEnd {
    // The cell's own date, when it writes one; otherwise the entry's date gives the day.
    std::optional<CalendarDate> date;
    int secondsOfDay = 0;
    bool operator==(const StartOrEnd&) const = default;
};

// A time of day alone, or a date (read as `readDate` does, in `order`) with a time.
std::optional<StartOrEnd> readStartOrEnd(std::string_view text, DayMonthOrder order);

// An entry's span in seconds on one timeline: [start, end).
struct TimeSpan {
    std::int64_t start = 0;
    std::int64_t end = 0;
    bool operator==(const TimeSpan&) const = default;
};

// The span from a start and an end. A time without a date of its own falls on
// `entryDate`, and without that on one shared nameless day, which still gives the
// right length. An end written as a time alone earlier than its start falls on the
// next day; one with a date of its own stays where it is.
TimeSpan spanOf(const StartOrEnd& start, const StartOrEnd& end, const std::optional<CalendarDate>& entryDate);

// Days since 1970-01-01 of a calendar date.
std::int64_t daysSinceEpoch(const CalendarDate& date);

} // namespace tallyline
