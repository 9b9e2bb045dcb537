#include "analysis/number_format.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace tallyline {

namespace {

// A double has at most 1074 binary, hence decimal, fraction digits, and |x| < 1e21
// has at most 21 integer digits.
constexpr int mostFractionDigits = 1074;
constexpr std::size_t expansionCapacity = 21 + 1 + mostFractionDigits + 1;

// Beyond 1e21 numbers are written like a script engine does: the shortest digits that
// read back as the same double, in exponent form ("1e+21", "1.5e+22").
std::string exponentForm(double value)
{
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
    assert(result.ec == std::errc());
    return std::string(text.data(), result.ptr);
}

// The exact decimal value of a non-negative finite double with at least
// `fractionDigits` digits after the point. The precision asked of `to_chars` covers
// every binary fraction digit, so nothing is rounded there.
std::string exactExpansion(double magnitude, int fractionDigits)
{
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    const int exactDigits = std::clamp(53 - binaryExponent, 0, mostFractionDigits);
    std::array<char, expansionCapacity> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude, std::chars_format::fixed,
        std::max(exactDigits, fractionDigits));
    assert(result.ec == std::errc());
    return std::string(text.data(), result.ptr);
}

// Adds one unit in the last place of a digit string, growing it on a full carry.
void incrementDigits(std::string& digits)
{
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        if (*position != '9') {
            ++*position;
            return;
        }
        *position = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool isWordCharacter(char character)
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z')
        || (character >= 'A' && character <= 'Z') || character == '_';
}

// Inserts "," wherever "\B(?=(\d{3})+(?!\d))" matches: between two word characters and
// before a digit run whose length is a multiple of three. For plain digits that is
// ordinary thousands grouping; exponent forms such as "1e+21" come out unchanged.
std::string groupThousands(std::string_view text)
{
    std::size_t digitsAhead = 0; // length of the digit run starting at the current position
    std::string reversed;
    reversed.reserve(text.size() + text.size() / 3);
    for (std::size_t index = text.size(); index-- > 0;) {
        const char character = text[index];
        const bool isDigit = character >= '0' && character <= '9';
        digitsAhead = isDigit ? digitsAhead + 1 : 0;
        reversed.push_back(character);
        const bool isNonBoundary = index > 0 && isWordCharacter(text[index - 1]);
        if (isDigit && isNonBoundary && digitsAhead % 3 == 0)
            reversed.push_back(',');
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

} // namespace

std::string formatFixed(double value, int decimals)
{
    assert(decimals >= 0 && decimals <= 20);
    if (std::isnan(value))
        return "NaN";
    if (std::fabs(value) >= 1e21)
        return exponentForm(value);
    const std::string expansion = exactExpansion(std::fabs(value), decimals + 1);
    const std::size_t point = expansion.find('.');
    assert(point != std::string::npos);
    // Keep `decimals` fraction digits; the next exact digit alone settles the rounding,
    // since half away from zero rounds up exactly when the rest is at least one half.
    std::string digits = expansion.substr(0, point) + expansion.substr(point + 1, static_cast<std::size_t>(decimals));
    if (expansion[point + 1 + static_cast<std::size_t>(decimals)] >= '5')
        incrementDigits(digits);
    const std::size_t integerLength = digits.size() - static_cast<std::size_t>(decimals);
    // Negative zero has no sign, but a negative value that rounds to zero keeps it.
    std::string text = value < 0 ? "-" : "";
    text.append(digits, 0, integerLength);
    if (decimals > 0) {
        text.push_back('.');
        text.append(digits, integerLength);
    }
    return text;
}

std::string formatMoney(double value)
{
    // The sign is taken before the magnitude is formatted, so NaN and both zeros have
    // none; grouping applies only to the digits before the point.
    const std::string sign = value < 0 ? "-" : "";
    const double magnitude = value == 0 ? 0.0 : std::fabs(value);
    const std::string unsignedText = formatFixed(magnitude, 2);
    const std::size_t point = unsignedText.find('.');
    if (point == std::string::npos)
        return sign + groupThousands(unsignedText);
    return sign + groupThousands(std::string_view(unsignedText).substr(0, point)) + unsignedText.substr(point);
}

std::string formatPercent(double share)
{
    return formatFixed(share * 100, 1) + "%";
}

} // namespace tallyline
