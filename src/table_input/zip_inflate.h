#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tallyline {

// Entries are handed on in chunks of this size: small enough that a chunk inflated on one
// core is still in a cache the reading core shares when it is read, and that a streamed
// entry is never held whole; large enough that the reader's work per chunk stays small.
// zlib's copy of its window after each call falls on the inflating thread, which has time
// to spare.
inline constexpr std::size_t zipChunkBytes = 131072;

// Hands the raw DEFLATE stream (no zlib or gzip wrapper) to `consume` in chunks of at
// most zipChunkBytes, each valid only during the call. A stream of more than one chunk is
// inflated ahead on a second thread (relayChunks). Lets whatever `consume` throws pass, and
// throws TableInputError with the damaged-part message for a stream that cannot be
// decoded or that ends before its final block. Bytes after the end of the stream are
// ignored.
void inflateRaw(std::string_view compressed, const std::function<void(std::string_view)>& consume);

} // namespace tallyline
