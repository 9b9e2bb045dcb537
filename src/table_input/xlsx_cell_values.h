#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

// The 0-based column of a cell reference from its leading ASCII letters, read as a
// bijective base-26 number: "A1" gives 0, "AA1" 26, "XFD1" 16383. Nothing when the
// reference does not begin with a letter. Long runs of letters stop at 1048576, a column
// far beyond any sheet, so that no reference can overflow.
std::optional<std::size_t> columnIndexOf(std::string_view reference);

// The cell text read as an integer: optional sign and ASCII digits only, nothing else.
// Nothing when it is not one or does not fit.
std::optional<std::int64_t> readInteger(std::string_view text);

// A date-formatted number as its UTC calendar date, "2024-01-01"; the time of day is
// dropped. Serial 0 is 1899-12-30 (1904-01-01 in the 1904 system), which also skips the
// 29 February 1900 that spreadsheets count. Text that is not a finite number within
// 2958466 days of the base is returned unchanged.
std::string serialToIsoDate(std::string_view text, bool date1904);

// How a time-formatted number is shown. A time of day wraps at midnight; an elapsed
// duration ("[h]:mm") keeps every hour and its sign.
enum class TimeDisplay { timeOfDay, elapsed };

// A time-formatted number as hours and minutes, "6:00", with ":ss" only when there are
// seconds: the value is a fraction of a day, rounded to whole seconds. Text that is not a
// finite number within 2958466 days is returned unchanged, as for dates.
std::string serialToTimeText(std::string_view text, TimeDisplay display);

} // namespace tallyline
