#pragma once

// Readers of single cell and option texts. They never fail on what a cell says:
// unreadable text gives absent (or the given default), and absent is never zero.

#include "analysis/descriptor_and_result.h"
#include "text/unicode_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallyline {

// The one failure a reader raises: an integer in an hours cell (before the colon of
// "H:MM", or before the "m" of a minutes part) beyond the signed 64-bit range. It is
// deliberately not an AnalysisError: the run stops and is reported in generic form.
class OversizedNumberError : public std::runtime_error {
public:
    explicit OversizedNumberError(const std::string& message)
        : std::runtime_error(message)
    { }
};

// The commonest cells, "6", "45" or "7.50": at most fifteen digits with at most one
// point between them. Their digits as a whole number are exact in a double, as is ten
// to the power of the digits after the point, and one division of two exact doubles is
// correctly rounded: the same double as the general reading, without it. False for any
// other text. Inline, with an out parameter, since it runs for every number cell: an
// optional double handed back through a call goes through the stack, which costs more
// than the reading itself.
inline bool readPlainDecimal(std::string_view text, double& value)
{
    constexpr std::size_t mostDigits = 15;
    // Static, or the table is written onto the stack at every call.
    static constexpr std::array<double, mostDigits + 1> powersOfTen{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (text.empty() || text.size() > mostDigits + 1)
        return false;
    std::uint64_t digits = 0;
    std::size_t point = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isAsciiDigit(c))
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        else if (c == '.' && point == text.size() && i > 0 && i + 1 < text.size())
            point = i;
        else
            return false;
    }
    if (point == text.size() && text.size() > mostDigits)
        return false;
    const std::size_t fractionDigits = point == text.size() ? 0 : text.size() - point - 1;
    value = static_cast<double>(digits) / powersOfTen[fractionDigits];
    return true;
}

// readHours and readAmount for a trimmed text that is not a plain decimal: whether it
// reads, the number going to the out parameter, for the reason readPlainDecimal gives.
bool readWrittenHours(std::string_view trimmed, double& hours);
bool readWrittenAmount(std::string_view trimmed, double& amount);

// The text trimmed, then read as a plain decimal where it is one and by `readWritten`
// otherwise. Callers pass a lambda: a function passed by name would make one copy
// serve every reader through a pointer.
template <typename ReadWritten>
bool readPlainDecimalFirst(std::string_view text, double& value, const ReadWritten& readWritten)
{
    const std::string_view trimmed = trimText(text);
    return readPlainDecimal(trimmed, value) || readWritten(trimmed, value);
}

// Hours from "6.5", "3:30", "3:30:36", "1h 45m", "90 min", "2 hours" and the like.
// Zero and negative results are returned as they are; blank or unreadable text is nullopt.
// The form with an out parameter is for loops over cells, as readPlainDecimal is.
inline bool readHours(std::string_view text, double& hours)
{
    return readPlainDecimalFirst(
        text, hours, [](std::string_view trimmed, double& value) { return readWrittenHours(trimmed, value); });
}

inline std::optional<double> readHours(std::string_view text)
{
    double hours = 0;
    return readHours(text, hours) ? std::optional(hours) : std::nullopt;
}

// An amount with currency signs, codes, thousands separators and accounting
// parentheses stripped ("(1,234.50)" is -1234.5). Blank or unreadable text is nullopt.
inline bool readAmount(std::string_view text, double& amount)
{
    return readPlainDecimalFirst(
        text, amount, [](std::string_view trimmed, double& value) { return readWrittenAmount(trimmed, value); });
}

inline std::optional<double> readAmount(std::string_view text)
{
    double amount = 0;
    return readAmount(text, amount) ? std::optional(amount) : std::nullopt;
}

// False exactly for "no", "n", "false", "0", "non-billable", "nonbillable" and
// "internal" (trimmed, any case); every other text, the empty one included, is true.
bool isBillable(std::string_view text);

// A number typed by hand, such as an option or a rate rule: trimmed, a comma being a
// decimal point. Nullopt when the text is not one number.
std::optional<double> readTypedNumber(std::string_view text);

// The field's text read as a number, a comma being a decimal point; `defaultValue`
// when the key is missing or the text does not read.
double readOptionNumber(const FieldValues& fieldValues, std::string_view key, double defaultValue);

} // namespace tallyline
