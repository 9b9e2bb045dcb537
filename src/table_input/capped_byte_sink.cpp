/*
 * Collects chunks into one string that never grows past a fixed cap.
 */
#include "table_input/capped_byte_sink.h"

#include "table_input/huge_pages.h"

namespace tallyline {

void CappedByteSink::reserve(std::size_t expected)
{
    bytes_.reserve(expected < cap_ ? expected : cap_);
    adviseHugePages(bytes_.data(), bytes_.capacity());
}

void CappedByteSink::append(std::string_view chunk)
{
    // Comparing against the room left cannot overflow, because the size never passes the cap.
    if (chunk.size() > cap_ - bytes_.size())
        throw ExpansionLimitExceeded();
    bytes_.append(chunk);
}

} // namespace tallyline
