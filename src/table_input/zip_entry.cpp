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
// Hands the entry's expanded bytes to `consume` chunk by chunk.
void expand(std::string_view data, std::uint16_t method, const std::function<void(std::string_view)>& consume)
{
    if (method == methodStored) {
        // In pieces of the same size as inflated ones.
        for (std::size_t offset = 0; offset < data.size(); offset += zipChunkBytes)
            consume(data.substr(offset, zipChunkBytes));
    } else if (method == methodDeflated) {
        inflateRaw(data, consume);
    } else {
        throw TableInputError(zip_messages::unsupportedMethod);
    }
}

} // namespace

std::optional<std::string_view> ZipArchive::entryData(std::string_view name) const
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
    return fields.slice(dataStart, info.compressedSize);
}

std::optional<std::string> ZipArchive::readEntry(std::string_view name)
{
    const std::optional<std::string_view> data = entryData(name);
    if (!data)
        return std::nullopt;
    const ZipEntryInfo& info = entries_.at(std::string(name));

    CappedByteSink sink(maxZipEntryBytes);
    // The declared size sets the buffer aside at once, but never beyond what the data can
    // expand to: DEFLATE reaches at most 1032 bytes out per byte in.
    const std::uint64_t expandable = info.method == methodDeflated ? std::uint64_t{data->size()} * 1032 : data->size();
    sink.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(info.sizeHint, expandable)));
    try {
        expand(*data, info.method, [&](std::string_view chunk) { sink.append(chunk); });
    } catch (const ExpansionLimitExceeded&) {
        throw TableInputError(zip_messages::entryTooLarge);
    }
    std::string contents = sink.take();
    if (contents.size() > maxZipArchiveBytes - extractedTotal_)
        throw TableInputError(zip_messages::extractedTooMuch);
    extractedTotal_ += contents.size();
    return contents;
}

std::string ZipArchive::requireEntry(std::string_view name)
{
    std::optional<std::string> contents = readEntry(name);
    if (!contents)
        throw TableInputError(missingMessage(name));
    return std::move(*contents);
}

bool ZipArchive::streamEntry(std::string_view name, const std::function<void(std::string_view)>& consume)
{
    const std::optional<std::string_view> data = entryData(name);
    if (!data)
        return false;
    std::size_t produced = 0;
    expand(*data, entries_.at(std::string(name)).method, [&](std::string_view chunk) {
        // Both caps are tested before the chunk goes on, so nothing past them is read.
        if (chunk.size() > maxZipEntryBytes - produced)
            throw TableInputError(zip_messages::entryTooLarge);
        produced += chunk.size();
        if (chunk.size() > maxZipArchiveBytes - extractedTotal_)
            throw TableInputError(zip_messages::extractedTooMuch);
        extractedTotal_ += chunk.size();
        consume(chunk);
    });
    return true;
}

void ZipArchive::streamRequiredEntry(std::string_view name, const std::function<void(std::string_view)>& consume)
{
    if (!streamEntry(name, consume))
        throw TableInputError(missingMessage(name));
}

std::string ZipArchive::missingMessage(std::string_view name)
{
    return "The XLSX file is missing " + std::string(name) + ".";
}

} // namespace tallyline
