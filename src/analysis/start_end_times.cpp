#include "analysis/start_end_times.h"

#include "text/unicode_text.h"

namespace tallyline {

namespace {

constexpr int secondsPerDay = 86400;

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

// One or two digits at `position`, or exactly two when `exactlyTwo`; advances past them.
std::optional<int> clockNumber(std::string_view text, std::size_t& position, bool exactlyTwo)
{
    const std::size_t end = asciiDigitRunEnd(text, position);
    const std::size_t length = end - position;
    if (length == 0 || length > 2 || (exactlyTwo && length != 2))
        return std::nullopt;
    int value = 0;
    for (std::size_t i = position; i < end; ++i)
        value = value * 10 + (text[i] - '0');
    position = end;
    return value;
}

enum class Meridiem { none, am, pm };

// "AM", "pm", "a.m.", "P.M." at the end of a time, with or without a space before it.
Meridiem splitMeridiem(std::string_view& text)
{
    for (const auto& [word, meridiem] : {std::pair{std::string_view("am"), Meridiem::am}, {"pm", Meridiem::pm},
             {"a.m.", Meridiem::am}, {"p.m.", Meridiem::pm}}) {
        if (text.size() > word.size() && equalsIgnoringCase(text.substr(text.size() - word.size()), word)) {
            text = trimText(text.substr(0, text.size() - word.size()));
            return meridiem;
        }
    }
    return Meridiem::none;
}

// A time's seconds since midnight, or -1 for a time no clock shows.
int clockSeconds(int hour, int minute, int second, Meridiem meridiem)
{
    if (minute > 59 || second > 59)
        return -1;
    if (meridiem != Meridiem::none) {
        if (hour < 1 || hour > 12)
            return -1;
        hour = hour % 12 + (meridiem == Meridiem::pm ? 12 : 0);
    } else if (hour > 24 || (hour == 24 && (minute != 0 || second != 0))) {
        return -1;
    }
    return hour * 3600 + minute * 60 + second;
}

// "09:00" and "09:00:00", the forms exports nearly always write, which need none of
// the general reading's trimming and meridiem search.
bool isPlainClock(std::string_view text)
{
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 && text.size() != 8)
        return false;
    if (!digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4))
        return false;
    return text.size() == 5 || (text[5] == ':' && digit(6) && digit(7));
}

int twoDigitsAt(std::string_view text, std::size_t position)
{
    return (text[position] - '0') * 10 + (text[position + 1] - '0');
}

} // namespace

int secondsOfDayIn(std::string_view text)
{
    if (isPlainClock(text))
        return clockSeconds(
            twoDigitsAt(text, 0), twoDigitsAt(text, 3), text.size() == 8 ? twoDigitsAt(text, 6) : 0, Meridiem::none);
    text = trimText(text);
    const Meridiem meridiem = splitMeridiem(text);
    std::size_t position = 0;
    const auto hour = clockNumber(text, position, false);
    if (!hour || position >= text.size() || text[position++] != ':')
        return -1;
    const auto minute = clockNumber(text, position, true);
    if (!minute)
        return -1;
    int second = 0;
    if (position < text.size() && text[position] == ':') {
        ++position;
        const auto seconds = clockNumber(text, position, true);
        if (!seconds)
            return -1;
        second = *seconds;
    }
    if (position != text.size())
        return -1;
    return clockSeconds(*hour, *minute, second, meridiem);
}

std::optional<StartOrEnd> readStartOrEnd(std::string_view text, DayMonthOrder order)
{
    text = trimText(text);
    if (const auto time = readTimeOfDay(text))
        return StartOrEnd{.secondsOfDay = *time};
    // The date ends at the first space, or at the "T" of "2026-11-02T09:00".
    const std::size_t split = text.find_first_of(" T");
    if (split == std::string_view::npos || split == 0)
        return std::nullopt;
    const auto time = readTimeOfDay(text.substr(split + 1));
    if (!time)
        return std::nullopt;
    const auto date = readDate(text.substr(0, split), order);
    if (!date)
        return std::nullopt;
    return StartOrEnd{.date = date, .secondsOfDay = *time};
}

std::int64_t daysSinceEpoch(const CalendarDate& date)
{
    // The civil-from-days inverse of the proleptic Gregorian calendar, in eras of 400 years.
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

TimeSpan spanOf(const StartOrEnd& start, const StartOrEnd& end, const std::optional<CalendarDate>& entryDate)
{
    const std::optional<CalendarDate> startDay = start.date ? start.date : entryDate;
    // A time alone at the end belongs to the start's day, whichever gave it.
    const std::optional<CalendarDate> endDay = end.date ? end.date : startDay;
    const auto secondsOf = [](const std::optional<CalendarDate>& day, int secondsOfDay) {
        return (day ? daysSinceEpoch(*day) : 0) * secondsPerDay + secondsOfDay;
    };
    TimeSpan span{.start = secondsOf(startDay, start.secondsOfDay), .end = secondsOf(endDay, end.secondsOfDay)};
    // Only a time alone moves on: an end dated before its start is a slip the hours
    // check reports.
    if (span.end < span.start && !end.date)
        span.end += secondsPerDay;
    return span;
}

} // namespace tallyline
