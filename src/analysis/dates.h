#pragma once

// Calendar dates read from cell texts. A date that does not read is absent; it is
// never an error.

// Not <compare> first: moc, which reads this header through the screens' headers,
// cannot parse <compare> before another standard header has set up the library.
#include <optional>

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    // Year, then month, then day: earlier dates order first.
    auto operator<=>(const CalendarDate&) const = default;
};

// Whether a file writes ambiguous numeric dates day first or month first.
enum class DayMonthOrder { dayFirst, monthFirst, undecided };

// Votes over every date text of a file: day-first only when some text can only be
// day-first and none can only be month-first, and the reverse; otherwise undecided.
DayMonthOrder detectDayMonthOrder(const std::vector<std::string_view>& texts);

// The date of one cell; `order` settles "02/11/2026" (undecided reads day first).
std::optional<CalendarDate> readDate(std::string_view text, DayMonthOrder order);

// The lenient reader `readDate` falls back to for texts with month words.
std::optional<CalendarDate> readFlexibleDate(std::string_view text);

// A date for years 1000..9999 when the day exists in that month; otherwise nullopt.
std::optional<CalendarDate> makeCalendarDate(long long year, long long month, long long day);

// "2026-11-02".
std::string dayKey(const CalendarDate& date);

} // namespace tallyline
