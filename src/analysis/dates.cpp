#include "analysis/dates.h"

#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <charconv>

// The date patterns are small hand-written scanners rather than regular expressions:
// a library regex engine recurses per character, and a hostile cell must neither
// overflow the stack nor take more than linear time.

namespace tallyline {

namespace {

bool isAsciiLetter(char character)
{
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool isLineTerminator(char32_t codePoint)
{
    return codePoint == '\n' || codePoint == '\r' || codePoint == 0x2028 || codePoint == 0x2029;
}

// Every captured date number has at most four digits, so it always fits.
int smallNumber(std::string_view digits)
{
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// What may follow the third number of a numeric date.
enum class DateEnding {
    anything, // start-anchored only: a time or a zone may follow
    endOfText, // "$"
    timeOrEndOfText, // "(?:[T\s].*)?$"
    spaceOrEndOfText, // "(?:\s.*)?$"
};

struct DigitCount {
    std::size_t minimum = 1;
    std::size_t maximum = 2;
};

// A pattern of the shape "^(\d{a,b})[seps](\d{a,b})[seps](\d{a,b})<ending>".
struct NumericDateShape {
    DigitCount first;
    DigitCount second;
    DigitCount third;
    std::string_view separators;
    DateEnding ending = DateEnding::anything;
};

struct DateNumbers {
    int first = 0;
    int second = 0;
    int third = 0;
};

// "(?:[T\s].*)?$" or "(?:\s.*)?$" from `offset`; the dot stops at line terminators.
bool matchesOptionalTail(std::string_view text, std::size_t offset, bool allowsLetterT)
{
    if (offset == text.size())
        return true;
    const CodePoint lead = codePointAt(text, offset);
    if (!(isPatternSpace(lead.value) || (allowsLetterT && lead.value == 'T')))
        return false;
    for (std::size_t position = offset + lead.length; position < text.size();) {
        const CodePoint codePoint = codePointAt(text, position);
        if (isLineTerminator(codePoint.value))
            return false;
        position += codePoint.length;
    }
    return true;
}

// A number followed by a separator or by a non-digit ending must be a whole digit run:
// backing off one digit only leaves a digit where the next part needs something else.
std::optional<DateNumbers> matchNumericDate(std::string_view text, const NumericDateShape& shape)
{
    const auto wholeRunFits
        = [](std::size_t length, DigitCount count) { return length >= count.minimum && length <= count.maximum; };
    const auto isSeparatorAt = [&](std::size_t offset) {
        return offset < text.size() && shape.separators.find(text[offset]) != std::string_view::npos;
    };
    const std::size_t firstEnd = asciiDigitRunEnd(text, 0);
    if (!wholeRunFits(firstEnd, shape.first) || !isSeparatorAt(firstEnd))
        return std::nullopt;
    const std::size_t secondStart = firstEnd + 1;
    const std::size_t secondEnd = asciiDigitRunEnd(text, secondStart);
    if (!wholeRunFits(secondEnd - secondStart, shape.second) || !isSeparatorAt(secondEnd))
        return std::nullopt;
    const std::size_t thirdStart = secondEnd + 1;
    const std::size_t thirdRun = asciiDigitRunEnd(text, thirdStart) - thirdStart;
    std::size_t thirdLength = thirdRun;
    switch (shape.ending) {
    case DateEnding::anything:
        if (thirdRun < shape.third.minimum)
            return std::nullopt;
        thirdLength = std::min(thirdRun, shape.third.maximum);
        break;
    case DateEnding::endOfText:
        if (!wholeRunFits(thirdRun, shape.third) || thirdStart + thirdRun != text.size())
            return std::nullopt;
        break;
    case DateEnding::timeOrEndOfText:
    case DateEnding::spaceOrEndOfText:
        if (!wholeRunFits(thirdRun, shape.third)
            || !matchesOptionalTail(text, thirdStart + thirdRun, shape.ending == DateEnding::timeOrEndOfText))
            return std::nullopt;
        break;
    }
    return DateNumbers{
        .first = smallNumber(text.substr(0, firstEnd)),
        .second = smallNumber(text.substr(secondStart, secondEnd - secondStart)),
        .third = smallNumber(text.substr(thirdStart, thirdLength)),
    };
}

// "^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2,4})": the vote only looks at the start.
constexpr NumericDateShape numericDatePrefix{
    .first = {1, 2}, .second = {1, 2}, .third = {2, 4}, .separators = "/.-", .ending = DateEnding::anything};
// "^(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})": a time, a "T" or a zone may follow.
constexpr NumericDateShape yearFirstPrefix{
    .first = {4, 4}, .second = {1, 2}, .third = {1, 2}, .separators = "-/.", .ending = DateEnding::anything};
// "^(\d{1,2})[/.\-](\d{1,2})[/.\-](\d{2,4})$"
constexpr NumericDateShape numericDateOnly{
    .first = {1, 2}, .second = {1, 2}, .third = {2, 4}, .separators = "/.-", .ending = DateEnding::endOfText};
// "^(\d{4})-(\d{1,2})-(\d{1,2})(?:[T\s].*)?$"
constexpr NumericDateShape isoDateWithTime{
    .first = {4, 4}, .second = {1, 2}, .third = {1, 2}, .separators = "-", .ending = DateEnding::timeOrEndOfText};
// "^(\d{1,2})[\/\-.](\d{1,2})[\/\-.](\d{2,4})(?:\s.*)?$"
constexpr NumericDateShape numericDateWithTime{
    .first = {1, 2}, .second = {1, 2}, .third = {2, 4}, .separators = "/-.", .ending = DateEnding::spaceOrEndOfText};
// "^(\d{4})[\/.](\d{1,2})[\/.](\d{1,2})(?:[T\s].*)?$"
constexpr NumericDateShape yearFirstWithTime{
    .first = {4, 4}, .second = {1, 2}, .third = {1, 2}, .separators = "/.", .ending = DateEnding::timeOrEndOfText};

constexpr std::array<std::string_view, 12> monthKeys{
    "jan",
    "feb",
    "mar",
    "apr",
    "may",
    "jun",
    "jul",
    "aug",
    "sep",
    "oct",
    "nov",
    "dec",
};

// Only the first three letters count, so "November", "NOV." and "novembre" are all 11.
std::optional<int> monthNumber(std::string_view word)
{
    if (word.size() < 3)
        return std::nullopt;
    const std::string key = lowerCase(word.substr(0, 3));
    for (std::size_t index = 0; index < monthKeys.size(); ++index) {
        if (monthKeys[index] == key)
            return static_cast<int>(index) + 1;
    }
    return std::nullopt;
}

// "[a-z]{3}" without regard to case: only ASCII letters count.
bool containsThreeLetters(std::string_view text)
{
    std::size_t runLength = 0;
    for (const char character : text) {
        runLength = isAsciiLetter(character) ? runLength + 1 : 0;
        if (runLength == 3)
            return true;
    }
    return false;
}

struct DayMonthWordYear {
    int day = 0;
    std::string_view monthWord;
    std::string_view yearDigits;
};

// The whole text as "^(\d{1,2})[-\s]([A-Za-z]{3,9})\.?[-\s,]+(\d{2,4})$".
std::optional<DayMonthWordYear> matchDayMonthWordYear(std::string_view text)
{
    const std::size_t dayEnd = asciiDigitRunEnd(text, 0);
    if (dayEnd < 1 || dayEnd > 2 || dayEnd == text.size())
        return std::nullopt;
    const CodePoint dayMark = codePointAt(text, dayEnd);
    if (dayMark.value != '-' && !isPatternSpace(dayMark.value))
        return std::nullopt;
    const std::size_t monthStart = dayEnd + dayMark.length;
    std::size_t monthEnd = monthStart;
    while (monthEnd < text.size() && isAsciiLetter(text[monthEnd]))
        ++monthEnd;
    if (monthEnd - monthStart < 3 || monthEnd - monthStart > 9)
        return std::nullopt;
    std::size_t position = monthEnd;
    if (position < text.size() && text[position] == '.')
        ++position;
    const std::size_t separatorsStart = position;
    while (position < text.size()) {
        const CodePoint codePoint = codePointAt(text, position);
        if (codePoint.value != '-' && codePoint.value != ',' && !isPatternSpace(codePoint.value))
            break;
        position += codePoint.length;
    }
    const std::size_t yearEnd = asciiDigitRunEnd(text, position);
    const std::size_t yearLength = yearEnd - position;
    if (position == separatorsStart || yearLength < 2 || yearLength > 4 || yearEnd != text.size())
        return std::nullopt;
    return DayMonthWordYear{
        .day = smallNumber(text.substr(0, dayEnd)),
        .monthWord = text.substr(monthStart, monthEnd - monthStart),
        .yearDigits = text.substr(position, yearLength),
    };
}

// Two-digit years: 70..99 are the 1900s and 00..69 the 2000s ("70" is 1970).
int numericDateYear(int year)
{
    if (year > 99)
        return year;
    return year > 69 ? 1900 + year : 2000 + year;
}

// With a month word the pivot is 50: "50" is 1950, "49" is 2049.
int monthWordDateYear(std::string_view yearDigits)
{
    const int year = smallNumber(yearDigits);
    if (yearDigits.size() > 2)
        return year;
    return year > 49 ? 1900 + year : 2000 + year;
}

std::optional<CalendarDate> readDayMonthYear(const DateNumbers& numbers, DayMonthOrder fileOrder)
{
    // A first number of 13 or more can only be a day, a second one only a month's day.
    DayMonthOrder order = fileOrder == DayMonthOrder::undecided ? DayMonthOrder::dayFirst : fileOrder;
    if (numbers.first >= 13)
        order = DayMonthOrder::dayFirst;
    else if (numbers.second > 12)
        order = DayMonthOrder::monthFirst;
    const int year = numericDateYear(numbers.third);
    return order == DayMonthOrder::dayFirst ? makeCalendarDate(year, numbers.second, numbers.first)
                                            : makeCalendarDate(year, numbers.first, numbers.second);
}

std::optional<CalendarDate> readDateWithMonthWord(std::string_view text)
{
    const auto parts = matchDayMonthWordYear(text);
    if (!parts)
        return readFlexibleDate(text);
    const auto month = monthNumber(parts->monthWord);
    if (!month)
        return std::nullopt;
    return makeCalendarDate(monthWordDateYear(parts->yearDigits), *month, parts->day);
}

struct OrdinalNumber {
    int value = 0;
    std::size_t digitCount = 0;
};

// The whole word as "^(\d{1,4})(?:st|nd|rd|th)?$".
std::optional<OrdinalNumber> matchOrdinalNumber(std::string_view word)
{
    const std::size_t digitsEnd = asciiDigitRunEnd(word, 0);
    if (digitsEnd < 1 || digitsEnd > 4)
        return std::nullopt;
    const std::string_view suffix = word.substr(digitsEnd);
    if (!suffix.empty() && suffix != "st" && suffix != "nd" && suffix != "rd" && suffix != "th")
        return std::nullopt;
    return OrdinalNumber{.value = smallNumber(word.substr(0, digitsEnd)), .digitCount = digitsEnd};
}

struct DateSlots {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
};

void fillDateSlot(DateSlots& slots, std::string_view word)
{
    if (!slots.month) {
        if (const auto month = monthNumber(word)) {
            slots.month = month;
            return;
        }
    }
    const auto number = matchOrdinalNumber(word);
    if (!number)
        return; // weekday names, "of", times such as "10:00" and zone names
    if (number->digitCount == 4 && !slots.year)
        slots.year = number->value;
    else if (number->value >= 1 && number->value <= 31 && !slots.day)
        slots.day = number->value;
}

// Words are the runs between commas and white space, so "Nov 2, 2026" and
// "Monday, 2 November 2026" both give a month, a day and a year.
std::optional<CalendarDate> readDateFromWords(std::string_view text)
{
    const std::string lowered = lowerCase(text);
    const std::string_view view = lowered;
    DateSlots slots;
    std::size_t wordStart = 0;
    for (std::size_t position = 0; position < view.size();) {
        const CodePoint codePoint = codePointAt(view, position);
        if (codePoint.value == ',' || isPatternSpace(codePoint.value)) {
            fillDateSlot(slots, view.substr(wordStart, position - wordStart));
            wordStart = position + codePoint.length;
        }
        position += codePoint.length;
    }
    fillDateSlot(slots, view.substr(wordStart));
    if (!slots.year || !slots.month || !slots.day)
        return std::nullopt;
    return makeCalendarDate(*slots.year, *slots.month, *slots.day);
}

bool isLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(long long year, long long month)
{
    constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year))
        return 29;
    return days[static_cast<std::size_t>(month - 1)];
}

void appendNumber(std::string& out, int value, int minimumWidth)
{
    std::array<char, 12> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const int length = static_cast<int>(end - digits.data());
    out.append(static_cast<std::size_t>(std::max(0, minimumWidth - length)), '0');
    out.append(digits.data(), end);
}

} // namespace

DayMonthOrder detectDayMonthOrder(const std::vector<std::string_view>& texts)
{
    std::size_t dayFirstVotes = 0;
    std::size_t monthFirstVotes = 0;
    for (const std::string_view text : texts) {
        const auto numbers = matchNumericDate(trimText(text), numericDatePrefix);
        if (!numbers)
            continue;
        if (numbers->first > 12 && numbers->second <= 12)
            ++dayFirstVotes;
        else if (numbers->second > 12 && numbers->first <= 12)
            ++monthFirstVotes;
    }
    if (dayFirstVotes > 0 && monthFirstVotes == 0)
        return DayMonthOrder::dayFirst;
    if (monthFirstVotes > 0 && dayFirstVotes == 0)
        return DayMonthOrder::monthFirst;
    return DayMonthOrder::undecided;
}

// The first form that fits decides, even when the date it names does not exist:
// "31/04/2026" is absent rather than tried as something else.
std::optional<CalendarDate> readDate(std::string_view text, DayMonthOrder order)
{
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty())
        return std::nullopt;
    if (const auto numbers = matchNumericDate(trimmed, yearFirstPrefix))
        return makeCalendarDate(numbers->first, numbers->second, numbers->third);
    if (const auto numbers = matchNumericDate(trimmed, numericDateOnly))
        return readDayMonthYear(*numbers, order);
    // A numeric date with a time but no letters ("02/11/2026 10:00") stays absent.
    if (containsThreeLetters(trimmed))
        return readDateWithMonthWord(trimmed);
    return std::nullopt;
}

std::optional<CalendarDate> readFlexibleDate(std::string_view text)
{
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty())
        return std::nullopt;
    if (const auto numbers = matchNumericDate(trimmed, isoDateWithTime))
        return makeCalendarDate(numbers->first, numbers->second, numbers->third);
    if (const auto numbers = matchNumericDate(trimmed, numericDateWithTime)) {
        // Unlike `readDate`, every two-digit year is in the 2000s and the file's order
        // is not consulted: day first unless only month first can be right.
        const int year = numbers->third < 100 ? 2000 + numbers->third : numbers->third;
        const bool isMonthFirst = numbers->first <= 12 && numbers->second > 12;
        return isMonthFirst ? makeCalendarDate(year, numbers->first, numbers->second)
                            : makeCalendarDate(year, numbers->second, numbers->first);
    }
    if (const auto numbers = matchNumericDate(trimmed, yearFirstWithTime))
        return makeCalendarDate(numbers->first, numbers->second, numbers->third);
    return readDateFromWords(trimmed);
}

std::optional<CalendarDate> makeCalendarDate(long long year, long long month, long long day)
{
    const bool isInRange = year >= 1000 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    if (!isInRange || day > daysInMonth(year, month))
        return std::nullopt;
    return CalendarDate{.year = static_cast<int>(year), .month = static_cast<int>(month), .day = static_cast<int>(day)};
}

std::string dayKey(const CalendarDate& date)
{
    // Valid dates always have four-digit years, so only month and day need padding.
    std::string key;
    appendNumber(key, date.year, 1);
    key.push_back('-');
    appendNumber(key, date.month, 2);
    key.push_back('-');
    appendNumber(key, date.day, 2);
    return key;
}

} // namespace tallyline
