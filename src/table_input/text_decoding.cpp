/*
 * Turns raw file bytes into UTF-8 by looking at the leading byte-order mark first. A UTF-8 mark is
 * stripped and the rest is tested. A UTF-16LE mark sends the remainder to a unit-by-unit decoder.
 * Anything else that fails the strict UTF-8 check is widened byte by byte as ISO-8859-1. Both
 * decoders emit through appendUtf8, so every result is UTF-8.
 */
#include "table_input/text_decoding.h"

#include "text/unicode_text.h"

#include <cstdint>

namespace tallyline {

namespace {

bool startsWith(const std::string& bytes, std::string_view prefix)
{
    return bytes.size() >= prefix.size() && std::string_view(bytes).substr(0, prefix.size()) == prefix;
}

std::string decodeUtf16LittleEndian(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    const auto unitAt = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]))
            | (static_cast<char32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
    };
    // An odd trailing byte cannot form a unit and is dropped: 5 bytes give an end of 4, so two
    // units are read.
    const std::size_t end = bytes.size() - bytes.size() % 2;
    for (std::size_t i = 0; i < end; i += 2) {
        const char32_t unit = unitAt(i);
        const bool isHighSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
        // The `i + 2 < end` check keeps the read of a second unit inside the buffer; a high
        // surrogate in the last unit falls through and is emitted on its own.
        if (isHighSurrogate && i + 2 < end) {
            const char32_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::string decodeLatin1(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char byte : bytes)
        appendUtf8(out, static_cast<unsigned char>(byte));
    return out;
}

} // namespace

std::string decodeText(std::string bytes)
{
    if (startsWith(bytes, "\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    else if (startsWith(bytes, "\xFF\xFE"))
        return decodeUtf16LittleEndian(std::string_view(bytes).substr(2));

    if (firstMalformedUtf8Offset(bytes) == bytes.size())
        return bytes;
    return decodeLatin1(bytes);
}

} // namespace tallyline
