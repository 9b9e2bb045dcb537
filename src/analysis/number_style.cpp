#include "analysis/number_style.h"

#include "analysis/cell_values.h"
#include "analysis/field_keys.h"

#include <algorithm>

namespace tallyline {

namespace {

bool hasOneComma(std::string_view text)
{
    return std::count(text.begin(), text.end(), ',') == 1;
}

} // namespace

NumberStyle numberStyleOf(const FieldValues& fieldValues)
{
    const bool decimalComma = fieldValueOf(fieldValues, field_keys::decimalComma) == "yes";
    return decimalComma ? NumberStyle::decimalComma : NumberStyle::decimalPoint;
}

std::string withDecimalPoint(std::string_view text)
{
    if (!hasOneComma(text))
        return std::string(text);
    std::string rewritten;
    rewritten.reserve(text.size());
    for (const char c : text) {
        if (c == ',')
            rewritten += '.';
        else if (c != '.')
            rewritten += c;
    }
    return rewritten;
}

std::optional<double> readHoursIn(NumberStyle style, std::string_view text)
{
    // Only a text with a comma reads differently; the rest keeps the readers' fast path.
    if (style == NumberStyle::decimalPoint || !hasOneComma(text))
        return readHours(text);
    return readHours(withDecimalPoint(text));
}

std::optional<double> readAmountIn(NumberStyle style, std::string_view text)
{
    if (style == NumberStyle::decimalPoint || !hasOneComma(text))
        return readAmount(text);
    return readAmount(withDecimalPoint(text));
}

} // namespace tallyline
