#include "table_input/utf8_repair.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tallyline {

namespace {

// The length of the well-formed sequence at `offset`, or 0 when it is malformed; in that
// case `subpart` receives how many bytes one replacement character stands for.
std::size_t validSequenceLength(std::string_view bytes, std::size_t offset, std::size_t& subpart)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(offset);
    subpart = 1;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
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
        subpart = i + 1;
    }
    return length;
}

} // namespace

std::string repairUtf8(std::string bytes)
{
    const std::string_view view(bytes);
    std::size_t offset = 0;
    std::size_t subpart = 1;
    // Most parts are valid UTF-8, and mostly ASCII: find the first fault before copying
    // anything, eight ASCII bytes at a time where possible.
    while (offset < view.size()) {
        if (view.size() - offset >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, view.data() + offset, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                offset += 8;
                continue;
            }
        }
        const std::size_t length = validSequenceLength(view, offset, subpart);
        if (length == 0)
            break;
        offset += length;
    }
    if (offset == view.size())
        return bytes;

    std::string repaired(view.substr(0, offset));
    repaired.reserve(view.size() + 16);
    while (offset < view.size()) {
        const std::size_t length = validSequenceLength(view, offset, subpart);
        if (length == 0) {
            repaired.append("\xEF\xBF\xBD");
            offset += subpart;
        } else {
            repaired.append(view.substr(offset, length));
            offset += length;
        }
    }
    return repaired;
}

} // namespace tallyline
