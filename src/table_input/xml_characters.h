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

// True when the text is plain ASCII of XML characters: printable ASCII, tab, line feed
// and carriage return only. Such text is well-formed UTF-8 and passes holdsOnlyXmlChars,
// and nearly every piece of a part is such text, which this tells in one quick pass.
bool isPlainAsciiXml(std::string_view text);

namespace xml_names {
// Per byte: bit 1 when it may start a name, bit 2 when it may continue one, bit 4 for
// the bytes of other than ASCII, which are decoded to tell.
inline constexpr std::uint8_t startsName = 1;
inline constexpr std::uint8_t continuesName = 2;
inline constexpr std::uint8_t notAscii = 4;
inline constexpr std::array<std::uint8_t, 256> byteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 'a'; c <= 'z'; ++c)
        classes[static_cast<std::size_t>(c)] = startsName | continuesName;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[static_cast<std::size_t>(c)] = startsName | continuesName;
    classes[':'] = startsName | continuesName;
    classes['_'] = startsName | continuesName;
    for (int c = '0'; c <= '9'; ++c)
        classes[static_cast<std::size_t>(c)] = continuesName;
    classes['-'] = continuesName;
    classes['.'] = continuesName;
    for (std::size_t c = 0x80; c < 0x100; ++c)
        classes[c] = notAscii;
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
    if (offset >= text.size())
        return offset;
    const std::uint8_t first = xml_names::byteClasses[static_cast<unsigned char>(text[offset])];
    if (first & xml_names::notAscii)
        return xml_names::nameEndFrom(text, offset, offset);
    if (!(first & xml_names::startsName))
        return offset;
    std::size_t end = offset + 1;
    for (; end < text.size(); ++end) {
        const std::uint8_t next = xml_names::byteClasses[static_cast<unsigned char>(text[end])];
        if (next & xml_names::continuesName)
            continue;
        if (next & xml_names::notAscii)
            return xml_names::nameEndFrom(text, offset, end);
        break;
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
