/*
 * Builds ZIP archives in memory for tests, including ones whose headers disagree with their data.
 * buildZip writes a local header and data for each entry, then the central directory and the end
 * record. Each optional field of TestZip or TestZipEntry overrides the matching value that would
 * otherwise be derived. Entry data is either given raw, stored as is, or raw-deflated through
 * Deflater, whose output builds up across feed calls until take moves it out.
 */
#include "test_zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace tallyline::test_support {

// Writes little-endian, as ZIP requires: 0x1234 becomes the bytes 0x34 then 0x12.
void appendU16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void appendU32(std::string& out, std::uint32_t value)
{
    appendU16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(out, static_cast<std::uint16_t>(value >> 16));
}

namespace {

class Deflater {
public:
    Deflater()
    {
        // A negative window size gives raw deflate with no zlib header or checksum, the form ZIP
        // entries carry.
        if (deflateInit2(&stream_, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("deflateInit2 failed");
    }
    ~Deflater() { deflateEnd(&stream_); }

    void feed(std::string_view input, bool last)
    {
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream_.avail_in = static_cast<uInt>(input.size());
        char buffer[65536];
        int status = Z_OK;
        // The loop keeps going while the buffer came back full, since more output may be pending,
        // and on the last piece it continues until deflate reports the end of the stream.
        do {
            stream_.next_out = reinterpret_cast<Bytef*>(buffer);
            stream_.avail_out = sizeof buffer;
            status = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
            output_.append(buffer, sizeof buffer - stream_.avail_out);
        } while (stream_.avail_out == 0 || (last && status != Z_STREAM_END));
    }

    std::string take() { return std::move(output_); }

private:
    z_stream stream_{};
    std::string output_;
};

} // namespace

std::string deflateRaw(std::string_view text)
{
    Deflater deflater;
    deflater.feed(text, true);
    return deflater.take();
}

// Feeds zeros in 1 MiB pieces so a large size never sits in memory at once. For 2.5 MiB, two full
// pieces go in unfinished and the last 0.5 MiB finishes the stream; a size of exactly 1 MiB or of
// zero goes straight to the final feed.
std::string deflatedZeros(std::size_t size)
{
    Deflater deflater;
    const std::string piece(1 << 20, '\0');
    while (size > piece.size()) {
        deflater.feed(piece, false);
        size -= piece.size();
    }
    deflater.feed(std::string_view(piece).substr(0, size), true);
    return deflater.take();
}

std::string buildZip(const TestZip& zip)
{
    std::string out;
    std::vector<std::uint32_t> offsets;
    std::vector<std::string> data;
    for (const TestZipEntry& entry : zip.entries) {
        data.push_back(entry.rawData ? *entry.rawData : entry.deflated ? deflateRaw(entry.contents) : entry.contents);
        // An entry sharing data gets no local header: it reuses the earlier entry's offset and
        // data, so its directory compressed size matches that entry. sharesDataOf must name an
        // earlier index or at throws.
        if (entry.sharesDataOf) {
            offsets.push_back(offsets.at(*entry.sharesDataOf));
            data.back() = data.at(*entry.sharesDataOf);
            continue;
        }
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        appendU32(out, 0x04034B50);
        appendU16(out, 20);
        appendU16(out, entry.flags);
        appendU16(out, entry.method.value_or(entry.deflated ? 8 : 0));
        appendU32(out, 0); // time and date
        appendU32(out, 0); // CRC-32, never checked by the reader
        appendU32(out, static_cast<std::uint32_t>(data.back().size()));
        appendU32(out, entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.contents.size())));
        appendU16(out, static_cast<std::uint16_t>(entry.name.size()));
        appendU16(out, 0);
        out += entry.name;
        out += data.back();
    }
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < zip.entries.size(); ++i) {
        const TestZipEntry& entry = zip.entries[i];
        appendU32(out, 0x02014B50);
        appendU16(out, 20);
        appendU16(out, 20);
        appendU16(out, entry.flags);
        appendU16(out, entry.method.value_or(entry.deflated ? 8 : 0));
        appendU32(out, 0);
        appendU32(out, 0);
        // Unlike the local header, the directory takes the compressedSize and localHeaderOffset
        // overrides.
        appendU32(out, entry.compressedSize.value_or(static_cast<std::uint32_t>(data[i].size())));
        appendU32(out, entry.declaredSize.value_or(static_cast<std::uint32_t>(entry.contents.size())));
        appendU16(out, static_cast<std::uint16_t>(entry.name.size()));
        appendU16(out, 0); // extra
        appendU16(out, 0); // comment
        appendU16(out, 0); // disk
        appendU16(out, 0); // internal attributes
        appendU32(out, 0); // external attributes
        appendU32(out, entry.localHeaderOffset.value_or(offsets[i]));
        out += entry.name;
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);
    const auto count = zip.declaredCount.value_or(static_cast<std::uint16_t>(zip.entries.size()));
    appendU32(out, 0x06054B50);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU16(out, count);
    appendU16(out, count);
    appendU32(out, directorySize);
    appendU32(out, zip.directoryOffset.value_or(directoryStart));
    appendU16(out, static_cast<std::uint16_t>(zip.comment.size()));
    out += zip.comment;
    return out;
}

} // namespace tallyline::test_support
