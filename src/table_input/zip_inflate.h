#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace tallyline {

// Entries are handed on in chunks of this size: large enough that zlib's copy of its
// window after each call costs little, small enough that a streamed entry is never
// held whole.
inline constexpr std::size_t zipChunkBytes = 1048576;

// Hands the raw DEFLATE stream (no zlib or gzip wrapper) to `consume` in chunks of at
// most zipChunkBytes, each valid only during the call. Lets whatever `consume` throws pass, and
// throws TableInputError with the damaged-part message for a stream that cannot be
// decoded or that ends before its final block. Bytes after the end of the stream are
// ignored.
void inflateRaw(std::string_view compressed, const std::function<void(std::string_view)>& consume);

} // namespace tallyline
