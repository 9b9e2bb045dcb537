#pragma once

#include <functional>
#include <string_view>

namespace tallyline {

// Hands the raw DEFLATE stream (no zlib or gzip wrapper) to `consume` in chunks of at
// most 1 MiB, each valid only during the call. Lets whatever `consume` throws pass, and
// throws TableInputError with the damaged-part message for a stream that cannot be
// decoded or that ends before its final block. Bytes after the end of the stream are
// ignored.
void inflateRaw(std::string_view compressed, const std::function<void(std::string_view)>& consume);

} // namespace tallyline
