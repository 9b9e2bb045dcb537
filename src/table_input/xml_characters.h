#pragma once

#include <cstddef>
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

// Where the XML name starting at `offset` ends: the offset itself when no name starts
// there. Text is well-formed UTF-8.
std::size_t xmlNameEnd(std::string_view text, std::size_t offset);

// The name without its namespace prefix: "x:row" gives "row".
inline std::string_view localName(std::string_view qualifiedName)
{
    const std::size_t colon = qualifiedName.rfind(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

} // namespace tallyline
