// Opening an archive: the end record, then every central directory record, each tested
// against the limits before anything is extracted.

#include "table_input/part_path.h"
#include "table_input/utf8_repair.h"
#include "table_input/zip_archive.h"
#include "table_input/zip_fields.h"

#include <optional>

namespace tallyline {

namespace {

// The fixed part of a central directory record; the name, extra field and comment follow it.
constexpr std::uint64_t directoryRecordSize = 46;

// The offset of the end record: the highest offset in the search window that holds its
// signature.
std::optional<std::uint64_t> findEndRecord(const ZipFields& fields)
{
    if (fields.size() < zipEndRecordSize)
        return std::nullopt;
    // The last offset where a whole end record still fits; e.g. a 100-byte file gives top 78 and
    // lowest 0.
    const std::uint64_t top = fields.size() - zipEndRecordSize;
    const std::uint64_t lowest = fields.size() >= zipEndRecordSearchSpan ? fields.size() - zipEndRecordSearchSpan : 0;
    // The test against `lowest` comes before the decrement, so the unsigned offset never wraps
    // below zero.
    for (std::uint64_t offset = top;; --offset) {
        if (fields.u32(offset) == zipEndRecordSignature)
            return offset;
        if (offset == lowest)
            return std::nullopt;
    }
}

} // namespace

ZipArchive openArchive(std::string_view bytes)
{
    const ZipFields fields(bytes);
    const std::optional<std::uint64_t> endRecord = findEndRecord(fields);
    if (!endRecord)
        throw TableInputError(zip_messages::notZip);

    // The entry count is refused before any record is read, so the loop runs at most maxZipEntries
    // times.
    const std::uint16_t entryCount = fields.u16(*endRecord + 10);
    if (entryCount > maxZipEntries)
        throw TableInputError(zip_messages::tooManyEntries);

    ZipArchive archive(bytes);
    // The directory's start offset; records follow one another from there.
    std::uint64_t record = fields.u32(*endRecord + 16);
    std::uint64_t declaredTotal = 0;
    for (std::size_t index = 0; index < entryCount; ++index) {
        if (!fields.fits(record, 4))
            throw TableInputError(zip_messages::archiveTruncated);
        if (fields.u32(record) != zipDirectoryRecordSignature)
            throw TableInputError(zip_messages::directoryDamaged);
        if (!fields.fits(record, directoryRecordSize))
            throw TableInputError(zip_messages::archiveTruncated);

        const std::uint32_t declaredSize = fields.u32(record + 24);
        const ZipEntryInfo info{
            .flags = fields.u16(record + 8),
            .method = fields.u16(record + 10),
            .compressedSize = fields.u32(record + 20),
            .localHeaderOffset = fields.u32(record + 42),
            .sizeHint = declaredSize,
        };
        const std::uint16_t nameLength = fields.u16(record + 28);
        const std::uint16_t extraLength = fields.u16(record + 30);
        const std::uint16_t commentLength = fields.u16(record + 32);

        // Declared sizes are checked here, before anything is extracted; the 64-bit total cannot
        // overflow because it stops at the first step past the archive limit.
        if (declaredSize > maxZipEntryBytes)
            throw TableInputError(zip_messages::entryTooLarge);
        declaredTotal += declaredSize;
        if (declaredTotal > maxZipArchiveBytes)
            throw TableInputError(zip_messages::archiveTooLarge);

        // Three 16-bit lengths added in 64 bits cannot overflow, and checking `next` against the
        // size keeps the name slice inside the bytes.
        const std::uint64_t next = record + directoryRecordSize + nameLength + extraLength + commentLength;
        if (next > fields.size())
            throw TableInputError(zip_messages::directoryTruncated);

        const std::string_view rawName = fields.slice(record + directoryRecordSize, nameLength);
        // Repair and normalisation can make two raw names equal; then the later record replaces
        // the earlier.
        archive.entries_.insert_or_assign(normalizePartPath(repairUtf8(std::string(rawName))), info);
        record = next;
    }
    // The archive keeps a view of `bytes`, so the caller's buffer must outlive it.
    return archive;
}

} // namespace tallyline
