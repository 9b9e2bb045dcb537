#pragma once

#include "table_input/capped_byte_sink.h"

#include <string_view>

namespace tallyline {

// Writes the raw DEFLATE stream (no zlib or gzip wrapper) into the sink in chunks of at
// most 1 MiB. Throws ExpansionLimitExceeded from the sink, and TableInputError with the
// damaged-part message for a stream that cannot be decoded or that ends before its
// final block. Bytes after the end of the stream are ignored.
void inflateRaw(std::string_view compressed, CappedByteSink& sink);

} // namespace tallyline
