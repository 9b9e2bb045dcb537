/*
 * Replaces malformed UTF-8 with U+FFFD, either whole or chunk by chunk. repairUtf8 finds the first
 * fault, copies only from there on, and steps by wellFormedUtf8Length. Utf8ChunkRepair keeps the
 * cut-short tail of each chunk in held_ and prepends it to the next chunk in joined_. It returns
 * views into its own buffers, so the next repair or finish call invalidates each view.
 */
#include "table_input/utf8_repair.h"

#include "text/unicode_text.h"

#include <cstddef>
#include <string_view>

namespace tallyline {

namespace {

constexpr bool isContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Where a sequence starts that the end of `text` cuts short, while the bytes present
// could still begin a well-formed one; the size when there is none.
std::size_t cutSequenceStart(std::string_view text)
{
    const std::size_t size = text.size();
    std::size_t start = size;
    // At most three continuation bytes are stepped back over, since a sequence is at most four
    // bytes long; a longer run is malformed anyway and is left to repair.
    while (start > 0 && size - start < 3 && isContinuationByte(static_cast<unsigned char>(text[start - 1])))
        --start;
    if (start == 0)
        return size;
    --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    const bool multiByteLead = lead >= 0xC2 && lead <= 0xF4;
    std::size_t subpart = 1;
    // The tail is held only when the bytes from the lead to the end make up the whole ill-formed
    // subpart; a tail that is already wrong before the end is repaired now.
    const bool cutShort = multiByteLead && wellFormedUtf8Length(text, start, subpart) == 0 && subpart == size - start;
    return cutShort ? start : size;
}

} // namespace

std::string repairUtf8(std::string bytes)
{
    const std::string_view view(bytes);
    // Most parts are valid UTF-8: find the first fault before copying anything.
    std::size_t offset = firstMalformedUtf8Offset(view);
    std::size_t subpart = 1;
    if (offset == view.size())
        return bytes;

    std::string repaired(view.substr(0, offset));
    repaired.reserve(view.size() + 16);
    while (offset < view.size()) {
        const std::size_t length = wellFormedUtf8Length(view, offset, subpart);
        if (length == 0) {
            repaired.append("\xEF\xBF\xBD");
            // The subpart length decides how many bytes one replacement character stands for.
            offset += subpart;
        } else {
            repaired.append(view.substr(offset, length));
            offset += length;
        }
    }
    return repaired;
}

std::string_view Utf8ChunkRepair::repair(std::string_view chunk)
{
    std::string_view text = chunk;
    if (!held_.empty()) {
        joined_.assign(held_);
        joined_.append(chunk);
        text = joined_;
    }
    const std::size_t cut = cutSequenceStart(text);
    held_.assign(text.substr(cut));
    text = text.substr(0, cut);
    if (firstMalformedUtf8Offset(text) == text.size())
        return text;
    repaired_ = repairUtf8(std::string(text));
    return repaired_;
}

std::string_view Utf8ChunkRepair::finish()
{
    // A moved-from string has unspecified contents, so the clear that follows is what leaves held_
    // empty for reuse.
    repaired_ = repairUtf8(std::move(held_));
    held_.clear();
    return repaired_;
}

} // namespace tallyline
