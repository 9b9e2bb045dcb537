#include "table_input/zip_inflate.h"

#include "table_input/table_input_error.h"
#include "table_input/zip_limits.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace tallyline {

namespace {


// Owns a zlib stream set up for raw inflate and ends it however the caller leaves.
class RawInflater {
public:
    RawInflater()
    {
        // Negative window bits: a bare RFC 1951 stream, as ZIP stores it.
        if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK)
            throw TableInputError(zip_messages::damagedPart);
    }
    ~RawInflater() { inflateEnd(&stream_); }
    RawInflater(const RawInflater&) = delete;
    RawInflater& operator=(const RawInflater&) = delete;

    z_stream& stream() { return stream_; }

private:
    z_stream stream_ {};
};

} // namespace

void inflateRaw(std::string_view compressed, const std::function<void(std::string_view)>& consume)
{
    // Entry sizes are 32-bit fields, so the whole input fits zlib's counter at once.
    static_assert(sizeof(uInt) >= 4);
    RawInflater inflater;
    z_stream& stream = inflater.stream();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    constexpr std::size_t chunkBytes = zipChunkBytes;
    const auto chunk = std::make_unique_for_overwrite<char[]>(chunkBytes);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.get());
        stream.avail_out = static_cast<uInt>(chunkBytes);
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunkBytes - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END)
            throw TableInputError(zip_messages::damagedPart); // also a stream cut short
        if (produced > 0)
            consume(std::string_view(chunk.get(), produced));
        if (status == Z_STREAM_END)
            return;
    }
}

} // namespace tallyline
