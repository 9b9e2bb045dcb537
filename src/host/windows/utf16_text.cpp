/*
 * Converts UTF-16 to UTF-8 by hand and rejects unpaired surrogates. It also reads a bounded,
 * zero-terminated argument into that conversion.
 */
#include "host/windows/utf16_text.h"

namespace tallyline::host {

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Picks the 1 to 4 byte form by range: U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    // Reserves one byte per unit as a lower bound; longer output simply grows the string.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isLowSurrogate(unit))
            return std::nullopt;
        if (!isHighSurrogate(unit)) {
            appendUtf8(out, unit);
            continue;
        }
        const bool pairComplete = i + 1 < text.size() && isLowSurrogate(text[i + 1]);
        if (!pairComplete)
            return std::nullopt;
        const char16_t low = text[++i];
        // For the pair D83D DE00, (0xD83D - 0xD800) << 10 is 0xF400; adding 0x200 and 0x10000
        // gives U+1F600.
        appendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
    }
    return out;
}

std::string argumentToUtf8(const char16_t* argument)
{
    std::size_t length = 0;
    // Stops at the terminator or after kMaxArgumentUnits units, whichever comes first, so an
    // unterminated argument is read no further.
    while (length < kMaxArgumentUnits && argument[length] != u'\0')
        ++length;
    return utf8FromUtf16(std::u16string_view(argument, length)).value_or(std::string());
}

} // namespace tallyline::host
