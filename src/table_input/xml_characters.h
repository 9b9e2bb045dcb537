#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tallyline {

// The character classes of XML 1.0 (fifth edition) that well-formedness depends on.

// Char: tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and
// U+10000 to U+10FFFF.
bool isXmlChar(char32_t codePoint);

// NameStartChar and NameChar.
bool isXmlNameStartChar(char32_t codePoint);
bool isXmlNameChar(char32_t codePoint);

// S: space, tab, line feed or carriage return.
constexpr bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True when well-formed UTF-8 text holds only characters an XML document may hold: no
// control character other than tab, line feed and carriage return, and neither U+FFFE
// nor U+FFFF.
bool holdsOnlyXmlChars(std::string_view text);

namespace xml_names {
// Per ASCII byte: bit 1 when it may start a name, bit 2 when it may continue one.
inline constexpr std::array<std::uint8_t, 128> asciiClasses = [] {
    std::array<std::uint8_t, 128> classes {};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[static_cast<std::size_t>(c)] = 3;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[static_cast<std::size_t>(c)] = 3;
    classes[':'] = 3;
    classes['_'] = 3;
    for (int c = '0'; c <= '9'; ++c)
        classes[static_cast<std::size_t>(c)] = 2;
    classes['-'] = 2;
    classes['.'] = 2;
    return classes;
}();

// xmlNameEnd from `end` on, for names that hold other than ASCII.
std::size_t nameEndFrom(std::string_view text, std::size_t offset, std::size_t end);
} // namespace xml_names

// Where the XML name starting at `offset` ends: the offset itself when no name starts
// there. Text is well-formed UTF-8. ASCII names, nearly all of them, are read here
// without a call.
inline std::size_t xmlNameEnd(std::string_view text, std::size_t offset)
{
    std::size_t end = offset;
    while (end < text.size()) {
        const auto byte = static_cast<unsigned char>(text[end]);
        if (byte >= 0x80)
            return xml_names::nameEndFrom(text, offset, end);
        if ((xml_names::asciiClasses[byte] & (end == offset ? 1 : 3)) == 0)
            break;
        ++end;
    }
    return end;
}

// The name without its namespace prefix: "x:row" gives "row".
inline std::string_view localName(std::string_view qualifiedName)
{
    const std::size_t colon = qualifiedName.rfind(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

} // namespace tallyline
