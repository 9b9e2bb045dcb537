#include "table_input/capped_byte_sink.h"

namespace tallyline {

void CappedByteSink::append(std::string_view chunk)
{
    if (chunk.size() > cap_ - bytes_.size())
        throw ExpansionLimitExceeded();
    bytes_.append(chunk);
}

} // namespace tallyline
