#pragma once

// Months and ISO weeks, the spans the totals by time are kept in.

#include "analysis/dates.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

enum class TimeBucket { none, month, week };

// "none", "month", "week".
std::string_view timeBucketName(TimeBucket bucket);
std::optional<TimeBucket> timeBucketNamed(std::string_view name);

struct IsoWeek {
    int year = 0;
    int week = 0;
    bool operator==(const IsoWeek&) const = default;
};

// The ISO 8601 week: weeks start on Monday, and a week belongs to the year of its
// Thursday, so 2027-01-01 (a Friday) is in 2026-W53.
IsoWeek isoWeekOf(const CalendarDate& date);

// "2026-11" or "2026-W45". Both sort in time order as plain text, since years have
// four digits. `bucket` is not none.
std::string bucketKey(TimeBucket bucket, const CalendarDate& date);

// The row of the undated entries in a table of totals by time; it comes last.
inline constexpr std::string_view noDateBucket = "(no date)";

} // namespace tallyline
