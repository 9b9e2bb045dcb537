#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tallyline {

// What the central directory says about one entry.
struct ZipEntryInfo {
    std::uint16_t flags = 0; // bit 0: encrypted
    std::uint16_t method = 0; // 0 stored, 8 deflated; others are refused when read
    std::uint32_t compressedSize = 0;
    std::uint32_t localHeaderOffset = 0;
    // The uncompressed size the directory declares, within the entry limit: only a hint
    // for the output buffer, never trusted as the real size.
    std::uint32_t sizeHint = 0;
    bool operator==(const ZipEntryInfo&) const = default;
};

// A workbook archive read in place from bytes the caller keeps alive. The directory is
// checked against every limit when the archive is opened; entries are extracted one at
// a time on request, each within its own cap and all within a total.
class ZipArchive {
public:
    // The entry's contents, or nullopt when the archive has no entry of that normalised
    // name. Throws TableInputError when the entry exists but cannot be extracted, or when
    // it would take the extracted total past its limit.
    std::optional<std::string> readEntry(std::string_view name);

    // As readEntry, but a missing entry fails with "The XLSX file is missing <name>.".
    std::string requireEntry(std::string_view name);

    // As readEntry, but the contents go to `consume` in chunks as they are expanded (each
    // valid only during the call), so the entry is never held whole; false when there is
    // no such entry. Both the entry's cap and the extracted total are tested before a
    // chunk is handed on. Whatever `consume` throws passes through.
    bool streamEntry(std::string_view name, const std::function<void(std::string_view)>& consume);

    // As streamEntry, but a missing entry fails as in requireEntry.
    void streamRequiredEntry(std::string_view name, const std::function<void(std::string_view)>& consume);

    // Entries by normalised name; a later record with the same name replaced an earlier one.
    const std::unordered_map<std::string, ZipEntryInfo>& entries() const { return entries_; }
    std::size_t extractedTotal() const { return extractedTotal_; }

private:
    explicit ZipArchive(std::string_view bytes)
        : bytes_(bytes)
    { }

    // The entry's stored bytes once its header checks pass; nullopt when there is no such entry.
    std::optional<std::string_view> entryData(std::string_view name) const;
    static std::string missingMessage(std::string_view name);

    std::string_view bytes_;
    std::unordered_map<std::string, ZipEntryInfo> entries_;
    std::size_t extractedTotal_ = 0;

    friend ZipArchive openArchive(std::string_view bytes);
};

// Finds the end record, then reads and checks the whole central directory. Throws
// TableInputError for anything that is not a usable ZIP archive within the limits.
ZipArchive openArchive(std::string_view bytes);

} // namespace tallyline
