/*
 * Decodes, encodes and checks UTF-8 and builds the white-space and case helpers on it. codePointAt
 * is the lenient reader: it checks only the lead byte's pattern and that continuation bytes
 * follow, so overlong forms and surrogates decode to their values. wellFormedUtf8Length and
 * firstMalformedUtf8Offset apply the strict rules instead. Trimming walks in from both ends with
 * codePointAt and codePointBefore, and lowerCase scans forward with codePointAt.
 */
#include "text/unicode_text.h"

#include <cstdint>
#include <cstring>

namespace tallyline {

CodePoint codePointAt(std::string_view text, std::size_t offset)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(offset);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {lead, 1};
    }
    // A sequence cut off by the end of the text reads as its lone lead byte.
    if (offset + length > text.size())
        return {lead, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(offset + i);
        if ((next & 0xC0) != 0x80)
            return {lead, 1};
        // Six bits per continuation byte, e.g. E2 82 AC: 0x2, then (0x2 << 6) | 0x02 = 0x82, then
        // (0x82 << 6) | 0x2C = 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

CodePoint codePointBefore(std::string_view text, std::size_t end)
{
    // `end` must be at least 1; the walk back passes over at most three continuation bytes.
    std::size_t start = end - 1;
    const std::size_t lowest = end >= 4 ? end - 4 : 0;
    while (start > lowest && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const CodePoint candidate = codePointAt(text, start);
    // The candidate counts only if it ends exactly at `end`; for "a" then a lone 0x80, the walk
    // stops at 'a', which ends at 1, not 2, so 0x80 is read alone.
    if (start + candidate.length == end)
        return candidate;
    return {static_cast<unsigned char>(text[end - 1]), 1};
}

// The byte count follows the value's range; the value itself is not checked.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The length of the well-formed sequence at `offset`, or 0 when it is malformed; in that
// case `subpart` receives how many bytes one replacement character stands for.
std::size_t wellFormedUtf8Length(std::string_view bytes, std::size_t offset, std::size_t& subpart)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(offset);
    subpart = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // These bounds apply only to the second byte and are narrowed for E0, ED, F0 and F4 below.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            lower = 0xA0; // no overlong forms
        if (lead == 0xED)
            upper = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            lower = 0x90;
        if (lead == 0xF4)
            upper = 0x8F; // nothing above U+10FFFF
    } else {
        // C0, C1 and F5 to FF can never start a strict sequence.
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (offset + i >= bytes.size())
            return 0;
        const unsigned char next = at(offset + i);
        const unsigned char low = i == 1 ? lower : 0x80;
        const unsigned char high = i == 1 ? upper : 0xBF;
        if (next < low || next > high)
            return 0;
        // Grows with each accepted byte: for E2 82 41 it stops at 2, so one replacement stands for
        // E2 82 and 0x41 is read next.
        subpart = i + 1;
    }
    return length;
}

std::size_t firstMalformedUtf8Offset(std::string_view bytes)
{
    std::size_t offset = 0;
    std::size_t subpart = 1;
    while (offset < bytes.size()) {
        // Mostly ASCII: eight bytes at a time where possible.
        if (bytes.size() - offset >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + offset, 8);
            // One mask tests the high bit of all eight bytes, whatever the byte order; a word with
            // any non-ASCII byte goes to the byte-wise check at the same offset.
            if ((word & 0x8080808080808080ULL) == 0) {
                offset += 8;
                continue;
            }
        }
        const std::size_t length = wellFormedUtf8Length(bytes, offset, subpart);
        if (length == 0)
            return offset;
        offset += length;
    }
    // Here `offset` equals the size, since every step lands exactly on a sequence end.
    return offset;
}

bool isPatternSpace(char32_t c)
{
    if (c < 0x80)
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

bool isTrimSpace(char32_t c)
{
    // U+0085 is the one trim space outside the pattern class.
    return c == 0x85 || isPatternSpace(c);
}

std::string_view trimEdgeSpaces(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // For "\xC2\xA0x" the no-break space decodes as one code point, so `begin` moves to 2.
    while (begin < end) {
        const CodePoint cp = codePointAt(text, begin);
        if (!isTrimSpace(cp.value))
            break;
        begin += cp.length;
    }
    // The back walk stops at `begin`, so an all-space text yields an empty view, not a negative
    // length.
    while (end > begin) {
        const CodePoint cp = codePointBefore(text, end);
        if (!isTrimSpace(cp.value))
            break;
        end -= cp.length;
    }
    return text.substr(begin, end - begin);
}

std::string lowerCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x80) {
            out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
            ++i;
            continue;
        }
        const CodePoint cp = codePointAt(text, i);
        // U+0130 takes two bytes but becomes three, so the output can outgrow the reserved size.
        if (cp.value == 0x212A) {
            out.push_back('k');
        } else if (cp.value == 0x130) {
            out.push_back('i');
            appendUtf8(out, 0x307);
        } else {
            // Any other code point, including a stray byte read with length 1, is copied as its
            // original bytes.
            out.append(text.substr(i, cp.length));
        }
        i += cp.length;
    }
    return out;
}

std::string asciiLetterDigitFold(std::string_view text)
{
    std::string out;
    // Bytes of 0x80 and up fail both tests and are dropped; for example "Net Sum 1" becomes
    // "netsum1".
    for (const char c : lowerCase(text)) {
        if ((c >= 'a' && c <= 'z') || isAsciiDigit(c))
            out.push_back(c);
    }
    return out;
}

} // namespace tallyline
