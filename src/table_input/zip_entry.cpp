// Extracting one entry: the local header, the data's bounds, then a copy or a capped
// inflate, counted against the archive's extracted total.

#include "table_input/capped_byte_sink.h"
#include "table_input/zip_archive.h"
#include "table_input/zip_fields.h"
#include "table_input/zip_inflate.h"

#include <algorithm>

namespace tallyline {

namespace {

constexpr std::uint64_t localHeaderSize = 30;
constexpr std::uint16_t methodStored = 0;
constexpr std::uint16_t methodDeflated = 8;

std::string expand(std::string_view data, const ZipEntryInfo& info)
{
    const std::uint16_t method = info.method;
    CappedByteSink sink(maxZipEntryBytes);
    // The declared size sets the buffer aside at once, but never beyond what the data can
    // expand to: DEFLATE reaches at most 1032 bytes out per byte in.
    const std::uint64_t expandable = method == methodDeflated ? std::uint64_t {data.size()} * 1032 : data.size();
    sink.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.sizeHint, expandable)));
    try {
        if (method == methodStored)
            sink.append(data);
        else if (method == methodDeflated)
            inflateRaw(data, sink);
        else
            throw TableInputError(zip_messages::unsupportedMethod);
    } catch (const ExpansionLimitExceeded&) {
        throw TableInputError(zip_messages::entryTooLarge);
    }
    return sink.take();
}

} // namespace

std::optional<std::string> ZipArchive::readEntry(std::string_view name)
{
    const auto found = entries_.find(std::string(name));
    if (found == entries_.end())
        return std::nullopt;
    const ZipEntryInfo& info = found->second;

    if (info.flags & 1U)
        throw TableInputError(zip_messages::passwordProtected);
    const ZipFields fields(bytes_);
    const std::uint64_t header = info.localHeaderOffset;
    if (fields.u32(header) != zipLocalHeaderSignature)
        throw TableInputError(zip_messages::damagedFileEntry);
    const std::uint64_t dataStart = header + localHeaderSize + fields.u16(header + 26) + fields.u16(header + 28);
    if (!fields.fits(dataStart, info.compressedSize))
        throw TableInputError(zip_messages::entryTruncated);

    std::string contents = expand(fields.slice(dataStart, info.compressedSize), info);
    if (contents.size() > maxZipArchiveBytes - extractedTotal_)
        throw TableInputError(zip_messages::extractedTooMuch);
    extractedTotal_ += contents.size();
    return contents;
}

std::string ZipArchive::requireEntry(std::string_view name)
{
    std::optional<std::string> contents = readEntry(name);
    if (!contents)
        throw TableInputError("The XLSX file is missing " + std::string(name) + ".");
    return std::move(*contents);
}

} // namespace tallyline
