/*
 * Converts between calendar dates and day counts, and names the month or ISO week that a date
 * falls in. isoWeekOf counts days from 1970-01-01, finds the Thursday of that date's week, and
 * takes that Thursday's year and its place in the year. bucketKey formats either span as text, and
 * the name functions map the bucket kinds to their words and back.
 */
#include "analysis/time_buckets.h"

#include <cstdio>

namespace tallyline {

namespace {

// Days since 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
long long daysFromCivil(int year, int month, int day)
{
    // Years are counted from March, so February's leap day ends the year. For 1970-01-01, y is
    // 1969, dayOfYear is 306, dayOfEra is 135080, and the result is 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<long long>(era) * 146097 + dayOfEra - 719468;
}

int yearOfDays(long long days)
{
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

std::string_view timeBucketName(TimeBucket bucket)
{
    switch (bucket) {
    case TimeBucket::none:
        return "none";
    case TimeBucket::month:
        return "month";
    case TimeBucket::week:
        return "week";
    }
    return "none";
}

std::optional<TimeBucket> timeBucketNamed(std::string_view name)
{
    for (const TimeBucket bucket : {TimeBucket::none, TimeBucket::month, TimeBucket::week}) {
        if (timeBucketName(bucket) == name)
            return bucket;
    }
    return std::nullopt;
}

IsoWeek isoWeekOf(const CalendarDate& date)
{
    const long long days = daysFromCivil(date.year, date.month, date.day);
    // 1970-01-01 was a Thursday: Monday is 1 and Sunday 7.
    const long long weekday = ((days % 7) + 7 + 3) % 7 + 1;
    // This is the Thursday of the date's Monday-to-Sunday week. For 2027-01-01, weekday is 5, so
    // the Thursday is 2026-12-31, which is 364 days after 2026-01-01, giving week 364 / 7 + 1 =
    // 53.
    const long long thursday = days + 4 - weekday;
    const int year = yearOfDays(thursday);
    return {.year = year, .week = static_cast<int>((thursday - daysFromCivil(year, 1, 1)) / 7 + 1)};
}

std::string bucketKey(TimeBucket bucket, const CalendarDate& date)
{
    char text[16];
    if (bucket == TimeBucket::week) {
        const IsoWeek week = isoWeekOf(date);
        std::snprintf(text, sizeof text, "%04d-W%02d", week.year, week.week);
    } else {
        // Any bucket other than week, none included, gives the year and month.
        std::snprintf(text, sizeof text, "%04d-%02d", date.year, date.month);
    }
    return text;
}

} // namespace tallyline
