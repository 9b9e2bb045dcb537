#include "table_input/zip_inflate.h"

#include "table_input/chunk_relay.h"
#include "table_input/table_input_error.h"
#include "table_input/zip_limits.h"

#include <zlib.h>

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
    z_stream stream_{};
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
    // A large part is inflated on a second thread while its reader takes the chunk before.
    const bool whole = relayChunks(
        zipChunkBytes,
        [&stream](std::span<char> out) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            const int status = inflate(&stream, Z_NO_FLUSH);
            const std::size_t produced = out.size() - stream.avail_out;
            if (status != Z_OK && status != Z_STREAM_END)
                return ProducedChunk{.size = produced, .end = ChunkEnd::failed}; // also a stream cut short
            return ProducedChunk{.size = produced, .end = status == Z_STREAM_END ? ChunkEnd::last : ChunkEnd::more};
        },
        consume);
    if (!whole)
        throw TableInputError(zip_messages::damagedPart);
}

} // namespace tallyline
