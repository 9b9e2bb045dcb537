/*
 * Detects a column written with decimal commas. Each cell's commas are classified, and then the
 * hours or amount reader's result for the cell in decimal-point style is compared with its result
 * in decimal-comma style.
 */
#include "mapping/decimal_comma_check.h"

#include "analysis/cell_values.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tallyline {

namespace {

enum class CommaUse { none, decimalLike, thousandsOnly };

// "2,5" and "1.234,50" are decimal-like. "1,234.50" and "1,234,567" are thousands-only. "1,234"
// has three digits after its single comma and could be either, so it counts as none.
CommaUse commaUseOf(std::string_view text)
{
    const auto commas = std::count(text.begin(), text.end(), ',');
    if (commas == 0)
        return CommaUse::none;
    if (commas > 1)
        return CommaUse::thousandsOnly;
    const std::size_t comma = text.find(',');
    if (text.find('.', comma) != std::string_view::npos)
        return CommaUse::thousandsOnly;
    const bool pointBefore = text.substr(0, comma).find('.') != std::string_view::npos;
    const bool oneDigitAfter = comma + 1 < text.size() && isAsciiDigit(text[comma + 1])
        && (comma + 2 == text.size() || !isAsciiDigit(text[comma + 2]));
    return pointBefore || oneDigitAfter ? CommaUse::decimalLike : CommaUse::none;
}

std::optional<double> readWith(NumberReader reader, NumberStyle style, std::string_view text)
{
    try {
        return reader == NumberReader::hours ? readHoursIn(style, text) : readAmountIn(style, text);
    } catch (const OversizedNumberError&) {
        return std::nullopt;
    }
}

// The shortest text that reads back as the same number: "25", "1.2345".
std::string shortestText(double number)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::optional<DecimalCommaSign> findDecimalComma(const std::vector<std::string_view>& cells, NumberReader reader)
{
    std::optional<DecimalCommaSign> found;
    for (const std::string_view cell : cells) {
        const CommaUse use = commaUseOf(cell);
        // The loop keeps going after a find, so a thousands-only cell later in the column can
        // still cancel it.
        if (use == CommaUse::thousandsOnly)
            return std::nullopt;
        if (found || use != CommaUse::decimalLike)
            continue;
        const auto now = readWith(reader, NumberStyle::decimalPoint, cell);
        const auto withComma = readWith(reader, NumberStyle::decimalComma, cell);
        // Both readings must exist and must differ. "2,5" reads 25 now and 2.5 with a decimal
        // comma, so it is quoted with the reading "25".
        if (now && withComma && *now != *withComma)
            found = DecimalCommaSign{.value = std::string(cell), .reading = shortestText(*now)};
    }
    return found;
}

} // namespace tallyline
