#pragma once

// Text helpers shared by every reader. All text inside the core is UTF-8; text decoded
// from UTF-16 may also carry unpaired surrogates, which are kept as their three-byte
// encodings (the generalised form of UTF-8) so that nothing in a file is lost.

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyline {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1; // bytes taken in the text
};

// Reads the code point at `offset`. The text must be the core's own UTF-8; a stray
// byte reads as itself with length 1 so that a scan always moves forward.
CodePoint codePointAt(std::string_view text, std::size_t offset);

// Reads the code point that ends just before `end`.
CodePoint codePointBefore(std::string_view text, std::size_t end);

void appendUtf8(std::string& out, char32_t codePoint);

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): the length of
// the well-formed sequence at `offset`, or 0 when it is malformed, in which case
// `subpart` receives how many bytes one replacement character stands for.
std::size_t wellFormedUtf8Length(std::string_view bytes, std::size_t offset, std::size_t& subpart);

// The offset of the first malformed byte, or the size when all of it is strict UTF-8.
std::size_t firstMalformedUtf8Offset(std::string_view bytes);

// The white space that trimming and blank tests remove: U+0009..U+000D, U+0020,
// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF.
bool isTrimSpace(char32_t codePoint);

// The white-space class of text patterns (`\s`): the set above without U+0085.
bool isPatternSpace(char32_t codePoint);

// Removes trim white space from both ends only, decoding the ends.
std::string_view trimEdgeSpaces(std::string_view text);

// A byte that is a whole visible ASCII character, so never trim white space nor part of
// a longer character.
inline bool isVisibleAsciiByte(char c)
{
    return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x80;
}

// Removes trim white space from both ends only. Most cells begin and end with a visible
// ASCII character and need no decoding, which is checked here, inline, for every cell.
inline std::string_view trimText(std::string_view text)
{
    if (text.empty() || (isVisibleAsciiByte(text.front()) && isVisibleAsciiByte(text.back())))
        return text;
    return trimEdgeSpaces(text);
}

// True when the text is empty or holds only trim white space. Most texts start with a
// letter or digit, which settles it without looking further.
inline bool isBlank(std::string_view text)
{
    return text.empty() || (!isVisibleAsciiByte(text.front()) && trimText(text).empty());
}

// Lower-cases for the callers that compare with ASCII patterns: ASCII letters, U+212A
// KELVIN SIGN (to "k") and U+0130 (to "i" plus U+0307) are the only code points whose
// lower case is or contains ASCII; every other code point is kept as it is.
std::string lowerCase(std::string_view text);

// Lower-cases (as above) and keeps only the ASCII letters a-z and digits 0-9.
std::string asciiLetterDigitFold(std::string_view text);

inline bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of the run of ASCII digits that starts at `offset` (`offset` itself when
// there is none).
inline std::size_t asciiDigitRunEnd(std::string_view text, std::size_t offset)
{
    while (offset < text.size() && isAsciiDigit(text[offset]))
        ++offset;
    return offset;
}

} // namespace tallyline
