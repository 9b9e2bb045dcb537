/*
 * Turns raw workbook cell texts into what a table shows. The letters of a cell reference become a
 * column index, integers are parsed strictly, and date and time serials become text. Serials go
 * through readSerial, which trims and bounds them, and are then scaled to milliseconds or seconds
 * with rounding. floorDivide keeps negative values on the right day, and civilFromDays maps a day
 * count to a calendar date.
 */
#include "table_input/xlsx_cell_values.h"

#include "text/unicode_text.h"

#include <charconv>
#include <cmath>

namespace tallyline {

namespace {

constexpr double maxSerial = 2958466; // 9999-12-31 in the 1900 system
constexpr std::int64_t millisecondsPerDay = 86400000;
// Days from 1970-01-01 to each system's day zero.
constexpr std::int64_t epoch1900 = -25569; // 1899-12-30
constexpr std::int64_t epoch1904 = -24107; // 1904-01-01

// A finite number in the usual decimal notation, after trimming; nothing otherwise.
std::optional<double> readSerial(std::string_view text)
{
    text = trimText(text);
    const bool plusSign = !text.empty() && text.front() == '+';
    if (plusSign)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Keeps from_chars from reading "inf" and "nan", and a sign after "+".
    const bool startsLikeNumber
        = (text.front() == '-' && !plusSign) || text.front() == '.' || isAsciiDigit(text.front());
    if (!startsLikeNumber)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // The bound keeps the later scaling to milliseconds (at most about 2.6e14) far inside the
    // int64 range.
    if (std::fabs(value) > maxSerial)
        return std::nullopt;
    return value;
}

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    // C++ division truncates toward zero, so a negative value with a remainder is stepped down by
    // one: floorDivide(-1, 86400000) gives -1, not 0, and a moment before day zero falls on the
    // day before.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

struct CivilDate {
    std::int64_t year = 0;
    unsigned month = 0;
    unsigned day = 0;
};

// The proleptic Gregorian date of a count of days since 1970-01-01 (H. Hinnant's
// civil_from_days).
CivilDate civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = floorDivide(days, 146097);
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // Months are counted from March here, so January and February belong to the following year.
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

void appendTwoDigits(std::string& out, std::int64_t value)
{
    // Written for values 0 to 99 only; months and days are always in that range.
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

std::optional<std::size_t> columnIndexOf(std::string_view reference)
{
    constexpr std::size_t cappedIndex = 1048576;
    std::size_t value = 0;
    std::size_t letters = 0;
    for (const char c : reference) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        if (!upper && !lower)
            break;
        ++letters;
        if (value > cappedIndex)
            continue; // fixed already; the remaining letters only end the run
        // Lowercase letters count the same as uppercase ones.
        value = value * 26 + static_cast<std::size_t>((upper ? c - 'A' : c - 'a') + 1);
    }
    if (letters == 0)
        return std::nullopt;
    // Subtracting 1 turns the 1-based bijective number into a 0-based index: "AB" gives 1 * 26 + 2
    // = 28, so column 27.
    return value > cappedIndex ? cappedIndex : value - 1;
}

std::optional<std::int64_t> readInteger(std::string_view text)
{
    const bool plusSign = !text.empty() && text.front() == '+';
    if (plusSign)
        text.remove_prefix(1);
    // A sign after a plus is refused here, because from_chars would otherwise accept the minus
    // that is left.
    if (text.empty() || (plusSign && text.front() == '-'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string serialToIsoDate(std::string_view text, bool date1904)
{
    const std::optional<double> serial = readSerial(text);
    if (!serial)
        return std::string(text);
    // Halves away from zero, in UTC, so no daylight-saving shift can move the day.
    const auto milliseconds = static_cast<std::int64_t>(std::round(*serial * static_cast<double>(millisecondsPerDay)));
    // Serial 45292.75 in the 1900 system is 3913293600000 ms. Floor division by the day gives
    // 45292, and adding -25569 gives 19723 days after 1970-01-01, which is 2024-01-01. The .75 day
    // is dropped by the floor.
    const std::int64_t days = floorDivide(milliseconds, millisecondsPerDay) + (date1904 ? epoch1904 : epoch1900);
    const CivilDate date = civilFromDays(days);

    std::string iso;
    // The year is not padded with zeros, so years before 1000 print with fewer digits.
    if (date.year < 0)
        iso.push_back('-');
    iso.append(std::to_string(date.year < 0 ? -date.year : date.year));
    iso.push_back('-');
    appendTwoDigits(iso, date.month);
    iso.push_back('-');
    appendTwoDigits(iso, date.day);
    return iso;
}

std::string serialToTimeText(std::string_view text, TimeDisplay display)
{
    const std::optional<double> serial = readSerial(text);
    if (!serial)
        return std::string(text);
    // Seconds are rounded before the split, so 59.6 seconds becomes the next minute and never
    // shows as ":60".
    std::int64_t seconds = static_cast<std::int64_t>(std::round(*serial * 86400.0));
    std::string result;
    if (display == TimeDisplay::elapsed) {
        if (seconds < 0) {
            result.push_back('-');
            seconds = -seconds;
        }
    } else {
        // A time of day wraps into 0 to 86399 seconds: -0.25 gives -21600 s, floorDivide gives -1,
        // and the result is 64800 s, shown as "18:00".
        seconds = seconds - floorDivide(seconds, 86400) * 86400;
    }
    // Elapsed hours are not wrapped: 1.5 gives 129600 s, shown as "36:00".
    result.append(std::to_string(seconds / 3600));
    result.push_back(':');
    appendTwoDigits(result, seconds / 60 % 60);
    if (seconds % 60 != 0) {
        result.push_back(':');
        appendTwoDigits(result, seconds % 60);
    }
    return result;
}

} // namespace tallyline
