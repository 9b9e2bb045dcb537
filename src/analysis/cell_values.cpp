#include "analysis/cell_values.h"

#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

// The patterns these readers follow are written as small scanners instead of regular
// expressions: a library regex engine recurses per character and a long cell could
// overflow the stack. Every scanner runs in time linear in the cell.

namespace tallyline {

namespace {

std::size_t skipPatternSpaces(std::string_view text, std::size_t offset)
{
    while (offset < text.size()) {
        const CodePoint codePoint = codePointAt(text, offset);
        if (!isPatternSpace(codePoint.value))
            break;
        offset += codePoint.length;
    }
    return offset;
}

std::string oversizedNumberMessage(std::string_view digits)
{
    // A cell may hold a megabyte of digits; the message keeps only both ends of them.
    constexpr std::size_t longestShown = 40;
    constexpr std::size_t shownAtEachEnd = 12;
    std::string shown;
    if (digits.size() <= longestShown) {
        shown = digits;
    } else {
        shown = std::string(digits.substr(0, shownAtEachEnd)) + "..."
            + std::string(digits.substr(digits.size() - shownAtEachEnd)) + " (" + std::to_string(digits.size())
            + " digits)";
    }
    return "The number " + shown + " in an hours cell is too large.";
}

// `digits` is a non-empty run of ASCII digits; leading zeros do not count towards size.
long long readWholeNumber(std::string_view digits)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        throw OversizedNumberError(oversizedNumberMessage(digits));
    assert(error == std::errc() && end == digits.data() + digits.size());
    return value;
}

// The power of ten of the first significant digit of an unsigned decimal literal plus
// its exponent, saturated; only its sign is used.
long long approximateDecimalExponent(std::string_view literal)
{
    const std::size_t exponentMark = literal.find_first_of("eE");
    const std::string_view mantissa = literal.substr(0, exponentMark);
    long long exponent = 0;
    if (exponentMark != std::string_view::npos) {
        std::size_t position = exponentMark + 1;
        const bool negativeExponent = literal[position] == '-';
        if (literal[position] == '+' || literal[position] == '-')
            ++position;
        constexpr long long saturation = 1'000'000'000'000LL;
        for (; position < literal.size() && exponent < saturation; ++position)
            exponent = exponent * 10 + (literal[position] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t integerLength = point == std::string_view::npos ? mantissa.size() : point;
    for (std::size_t position = 0; position < mantissa.size(); ++position) {
        if (mantissa[position] == '0' || mantissa[position] == '.')
            continue;
        const long long leading = position < integerLength ? static_cast<long long>(integerLength - position) - 1
                                                           : -static_cast<long long>(position - integerLength);
        return leading + exponent;
    }
    return 0;
}

// The nearest double to an unsigned decimal literal (digits with an optional point and
// an optional exponent, already validated). Beyond the double range it is infinity;
// below the smallest subnormal it is zero, like any correctly rounded reading.
double nearestDouble(std::string_view literal)
{
    double value = 0;
    const auto [end, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (error == std::errc::result_out_of_range) {
        const bool overflows = approximateDecimalExponent(literal) >= 0;
        return overflows ? std::numeric_limits<double>::infinity() : 0.0;
    }
    assert(error == std::errc() && end == literal.data() + literal.size());
    return value;
}

double nearestSignedDouble(std::string_view literal)
{
    const bool negative = !literal.empty() && literal.front() == '-';
    if (!literal.empty() && (literal.front() == '+' || literal.front() == '-'))
        literal.remove_prefix(1);
    const double magnitude = nearestDouble(literal);
    return negative ? -magnitude : magnitude;
}

struct ClockParts {
    std::string_view hours;
    std::string_view minutes;
    std::string_view seconds; // empty when the text has no seconds
};

// The whole text as "^(\d+):(\d{1,2})(?::(\d{1,2}))?$". A run of three or more
// minute or second digits cannot match, whatever the split. The scanners below answer
// whether they matched and write what they found to an out parameter: an optional of a
// struct is assembled on the stack and read back whole at once, which stalls on the
// narrower stores it was written with.
bool matchClockTime(std::string_view text, ClockParts& parts)
{
    const std::size_t hoursEnd = asciiDigitRunEnd(text, 0);
    if (hoursEnd == 0 || hoursEnd == text.size() || text[hoursEnd] != ':')
        return false;
    const std::size_t minutesEnd = asciiDigitRunEnd(text, hoursEnd + 1);
    const std::size_t minutesLength = minutesEnd - (hoursEnd + 1);
    if (minutesLength < 1 || minutesLength > 2)
        return false;
    parts.hours = text.substr(0, hoursEnd);
    parts.minutes = text.substr(hoursEnd + 1, minutesLength);
    if (minutesEnd == text.size())
        return true;
    if (text[minutesEnd] != ':')
        return false;
    const std::size_t secondsEnd = asciiDigitRunEnd(text, minutesEnd + 1);
    const std::size_t secondsLength = secondsEnd - (minutesEnd + 1);
    if (secondsLength < 1 || secondsLength > 2 || secondsEnd != text.size())
        return false;
    parts.seconds = text.substr(minutesEnd + 1, secondsLength);
    return true;
}

// The first match of "(\d+(?:[.,]\d+)?)\s*h", its number read with a comma as the point.
// A start inside a digit run ends where the run's own start ends, so a run that fails
// is skipped whole; only its fraction digits get a start of their own ("1.2.3h" is 2.3).
bool findHoursPart(std::string_view text, double& hours)
{
    std::size_t start = 0;
    while (start < text.size()) {
        if (!isAsciiDigit(text[start])) {
            ++start;
            continue;
        }
        const std::size_t integerEnd = asciiDigitRunEnd(text, start);
        const bool hasFraction = integerEnd + 1 < text.size() && (text[integerEnd] == '.' || text[integerEnd] == ',')
            && isAsciiDigit(text[integerEnd + 1]);
        const std::size_t numberEnd = hasFraction ? asciiDigitRunEnd(text, integerEnd + 1) : integerEnd;
        const std::size_t unitAt = skipPatternSpaces(text, numberEnd);
        if (unitAt < text.size() && text[unitAt] == 'h') {
            std::string number(text.substr(start, numberEnd - start));
            if (hasFraction)
                number[integerEnd - start] = '.';
            hours = nearestDouble(number);
            return true;
        }
        start = integerEnd;
    }
    return false;
}

// The digits of the first match of "(\d+)\s*m". Every start inside a digit run meets
// the same text after the run, so a failing run is skipped whole.
bool findMinutesPart(std::string_view text, std::string_view& digits)
{
    std::size_t start = 0;
    while (start < text.size()) {
        if (!isAsciiDigit(text[start])) {
            ++start;
            continue;
        }
        const std::size_t digitsEnd = asciiDigitRunEnd(text, start);
        const std::size_t unitAt = skipPatternSpaces(text, digitsEnd);
        if (unitAt < text.size() && text[unitAt] == 'm') {
            digits = text.substr(start, digitsEnd - start);
            return true;
        }
        start = digitsEnd;
    }
    return false;
}

bool isLineTerminatorAt(std::string_view text, std::size_t offset)
{
    const CodePoint codePoint = codePointAt(text, offset);
    return codePoint.value == '\n' || codePoint.value == '\r' || codePoint.value == 0x2028 || codePoint.value == 0x2029;
}

// "^\(.*\)$": the dot stops at line terminators, so "(12\n)" is not wrapped.
bool isWrappedInParentheses(std::string_view text)
{
    if (text.size() < 2 || text.front() != '(' || text.back() != ')')
        return false;
    for (std::size_t offset = 1; offset + 1 < text.size(); ++offset) {
        if (isLineTerminatorAt(text, offset))
            return false;
    }
    return true;
}

// Everything but ASCII digits, ".", ",", "+" and "-" goes, parentheses included.
// Bytes of multi-byte characters are never among those kept, so filtering bytes is
// the same as filtering characters.
std::string keepNumberCharacters(std::string_view text)
{
    std::string kept;
    for (const char character : text) {
        if (isAsciiDigit(character) || character == '.' || character == ',' || character == '+' || character == '-')
            kept.push_back(character);
    }
    return kept;
}

std::string withoutCommas(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char character : text) {
        if (character != ',')
            result.push_back(character);
    }
    return result;
}

// With a point present every comma groups thousands. A single comma with exactly two
// characters after it is a decimal comma ("12,50"); any other single comma groups
// thousands, which is why "7,5" reads as 75.
std::string resolveCommas(std::string text)
{
    const std::size_t commaCount = static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
    const bool hasPoint = text.find('.') != std::string::npos;
    if (commaCount == 0)
        return text;
    if (hasPoint || commaCount != 1)
        return withoutCommas(text);
    const std::size_t comma = text.find(',');
    const bool isDecimalComma = text.size() - comma - 1 == 2;
    if (isDecimalComma) {
        text[comma] = '.';
        return text;
    }
    return withoutCommas(text);
}

// Length of the longest prefix matching "^[+\-]?(\d+\.?\d*|\.\d+)", 0 for none.
std::size_t leadingNumberLength(std::string_view text)
{
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
        ++position;
    if (position < text.size() && isAsciiDigit(text[position])) {
        position = asciiDigitRunEnd(text, position);
        if (position < text.size() && text[position] == '.')
            position = asciiDigitRunEnd(text, position + 1);
        return position;
    }
    if (position + 1 < text.size() && text[position] == '.' && isAsciiDigit(text[position + 1]))
        return asciiDigitRunEnd(text, position + 1);
    return 0;
}

// The whole text as a floating-point literal: an optional sign, then "NaN", "Infinity"
// or digits with an optional point and exponent. Hexadecimal and other spellings of
// the words are refused.
std::optional<double> readFloatingLiteral(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view unsignedText = text;
    if (!unsignedText.empty() && (unsignedText.front() == '+' || unsignedText.front() == '-'))
        unsignedText.remove_prefix(1);
    if (unsignedText == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (unsignedText == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    const std::size_t integerEnd = asciiDigitRunEnd(unsignedText, 0);
    std::size_t mantissaEnd = integerEnd;
    if (mantissaEnd < unsignedText.size() && unsignedText[mantissaEnd] == '.')
        mantissaEnd = asciiDigitRunEnd(unsignedText, mantissaEnd + 1);
    const bool hasMantissaDigit = integerEnd > 0 || mantissaEnd > integerEnd + 1;
    if (!hasMantissaDigit)
        return std::nullopt;
    std::size_t literalEnd = mantissaEnd;
    if (literalEnd < unsignedText.size() && (unsignedText[literalEnd] == 'e' || unsignedText[literalEnd] == 'E')) {
        std::size_t exponentStart = literalEnd + 1;
        if (exponentStart < unsignedText.size()
            && (unsignedText[exponentStart] == '+' || unsignedText[exponentStart] == '-'))
            ++exponentStart;
        const std::size_t exponentEnd = asciiDigitRunEnd(unsignedText, exponentStart);
        if (exponentEnd == exponentStart)
            return std::nullopt;
        literalEnd = exponentEnd;
    }
    if (literalEnd != unsignedText.size())
        return std::nullopt;
    const double magnitude = nearestDouble(unsignedText);
    return negative ? -magnitude : magnitude;
}

constexpr std::array<std::string_view, 7> nonBillableWords{
    "no",
    "n",
    "false",
    "0",
    "non-billable",
    "nonbillable",
    "internal",
};

// Most cells are already lower-case ASCII; only the others need a copy.
bool needsLowerCasing(std::string_view text)
{
    return std::any_of(text.begin(), text.end(),
        [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

bool readWrittenHours(std::string_view trimmed, double& hours)
{
    std::string loweredCopy;
    if (needsLowerCasing(trimmed))
        loweredCopy = lowerCase(trimmed);
    const std::string_view lowered = loweredCopy.empty() ? trimmed : std::string_view(loweredCopy);
    if (lowered.empty())
        return false;
    if (ClockParts clock; matchClockTime(lowered, clock)) {
        // Minutes and seconds have no range limit: "1:75" is 2.25 hours.
        const double clockHours = static_cast<double>(readWholeNumber(clock.hours));
        const double minutes = static_cast<double>(readWholeNumber(clock.minutes));
        const double seconds = clock.seconds.empty() ? 0.0 : static_cast<double>(readWholeNumber(clock.seconds));
        hours = clockHours + minutes / 60 + seconds / 3600;
        return true;
    }
    // Both searches are unanchored and independent: "2 hours" and "90 minutes" read,
    // and so does "01:30 h", as the 30 before the "h".
    double hoursPart = 0;
    std::string_view minutesDigits;
    const bool hasHoursPart = findHoursPart(lowered, hoursPart);
    const bool hasMinutesPart = findMinutesPart(lowered, minutesDigits);
    if (!hasHoursPart && !hasMinutesPart)
        return readAmount(lowered, hours);
    const double minutes = hasMinutesPart ? static_cast<double>(readWholeNumber(minutesDigits)) : 0.0;
    hours = hoursPart + minutes / 60;
    return true;
}

bool readWrittenAmount(std::string_view trimmed, double& amount)
{
    const bool isNegativeByParentheses = isWrappedInParentheses(trimmed);
    // Plain numbers such as "45" or "6.5" are already what the clean-up would leave.
    const bool isPlain
        = std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return isAsciiDigit(c) || c == '.'; });
    std::string cleaned;
    if (!isPlain)
        cleaned = resolveCommas(keepNumberCharacters(trimmed));
    const std::string_view number = isPlain ? trimmed : std::string_view(cleaned);
    const std::size_t numberLength = leadingNumberLength(number);
    if (numberLength == 0)
        return false;
    const double value = nearestSignedDouble(std::string_view(number).substr(0, numberLength));
    if (std::isinf(value))
        return false;
    // Accounting notation: "(45)" and "(-45)" both mean a negative amount.
    amount = isNegativeByParentheses ? -std::fabs(value) : value;
    return true;
}

bool isBillable(std::string_view text)
{
    const std::string_view trimmed = trimText(text);
    // Longer than the longest word, "non-billable": lower-casing only shortens the
    // Kelvin sign, and a text holding it cannot be one of the words.
    if (trimmed.size() > 12)
        return true;
    const std::string lowered = lowerCase(trimmed);
    return std::find(nonBillableWords.begin(), nonBillableWords.end(), lowered) == nonBillableWords.end();
}

std::optional<double> readTypedNumber(std::string_view text)
{
    // Typed by hand, where a comma is always meant as the decimal point.
    std::string number(text);
    std::replace(number.begin(), number.end(), ',', '.');
    return readFloatingLiteral(trimText(number));
}

double readOptionNumber(const FieldValues& fieldValues, std::string_view key, double defaultValue)
{
    const auto found = fieldValues.find(std::string(key));
    return found == fieldValues.end() ? defaultValue : readTypedNumber(found->second).value_or(defaultValue);
}

} // namespace tallyline
