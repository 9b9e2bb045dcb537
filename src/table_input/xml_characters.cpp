#include "table_input/xml_characters.h"

#include "text/unicode_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tallyline {

namespace {

constexpr std::uint64_t everyByte(std::uint8_t byte)
{
    return 0x0101010101010101ULL * byte;
}

// Whether every byte of the word is printable ASCII, 0x20 to 0x7F: nearly every word
// of a part, told in a few operations. A byte below 0x20 borrows when 0x20 is taken
// from it, which sets its top bit when no byte's top bit was set already.
constexpr bool isPrintableAscii(std::uint64_t word)
{
    const std::uint64_t high = everyByte(0x80);
    return ((word | (word - everyByte(0x20))) & high) == 0;
}

// Whether any byte of the word is below 0x20, or equals 0xEF (the lead of U+FFFE and
// U+FFFF): the bytes that need a closer look.
constexpr bool needsCloserLook(std::uint64_t word)
{
    const std::uint64_t high = everyByte(0x80);
    const std::uint64_t below20 = (word - everyByte(0x20)) & ~word & high;
    const std::uint64_t matchesEF = word ^ everyByte(0xEF);
    const std::uint64_t isEF = (matchesEF - everyByte(0x01)) & ~matchesEF & high;
    return (below20 | isEF) != 0;
}

bool isAllowedByteAt(std::string_view text, std::size_t offset)
{
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x20)
        return byte == '\t' || byte == '\n' || byte == '\r';
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    const bool nonCharacter = byte == 0xEF && offset + 2 < text.size()
        && static_cast<unsigned char>(text[offset + 1]) == 0xBF
        && (static_cast<unsigned char>(text[offset + 2]) & 0xFE) == 0xBE;
    return !nonCharacter;
}

} // namespace

bool isXmlChar(char32_t c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isXmlNameStartChar(char32_t c)
{
    if (c < 0x80)
        return (xml_names::byteClasses[c] & xml_names::startsName) != 0;
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF)
        || (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D)
        || (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF)
        || (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isXmlNameChar(char32_t c)
{
    if (c < 0x80)
        return (xml_names::byteClasses[c] & xml_names::continuesName) != 0;
    return isXmlNameStartChar(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool holdsOnlyXmlChars(std::string_view text)
{
    std::size_t offset = 0;
    // Eight bytes at a time; only words with a low byte or 0xEF are looked at closely.
    for (; offset + 8 <= text.size(); offset += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + offset, 8);
        if (isPrintableAscii(word) || !needsCloserLook(word))
            continue;
        for (std::size_t i = offset; i < offset + 8; ++i) {
            if (!isAllowedByteAt(text, i))
                return false;
        }
    }
    for (; offset < text.size(); ++offset) {
        if (!isAllowedByteAt(text, offset))
            return false;
    }
    return true;
}

bool isPlainAsciiXml(std::string_view text)
{
    const auto plainByte = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && (byte >= 0x20 || byte == '\t' || byte == '\n' || byte == '\r');
    };
    std::size_t offset = 0;
    for (; offset + 16 <= text.size(); offset += 16) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, text.data() + offset, 8);
        std::memcpy(&second, text.data() + offset + 8, 8);
        if (isPrintableAscii(first) && isPrintableAscii(second))
            continue;
        if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(offset),
                text.begin() + static_cast<std::ptrdiff_t>(offset + 16), plainByte))
            return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(offset), text.end(), plainByte);
}

std::size_t xml_names::nameEndFrom(std::string_view text, std::size_t offset, std::size_t end)
{
    while (end < text.size()) {
        const auto byte = static_cast<unsigned char>(text[end]);
        if (byte < 0x80) {
            if ((byteClasses[byte] & (end == offset ? startsName : continuesName)) == 0)
                break;
            ++end;
            continue;
        }
        const CodePoint point = codePointAt(text, end);
        if (!(end == offset ? isXmlNameStartChar(point.value) : isXmlNameChar(point.value)))
            break;
        end += point.length;
    }
    return end;
}

} // namespace tallyline
