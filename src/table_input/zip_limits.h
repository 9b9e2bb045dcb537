#pragma once

#include <cstddef>
#include <string_view>

namespace tallyline {

// What one workbook archive may hold. A value equal to a limit is accepted.
inline constexpr std::size_t maxZipEntries = 4096;
inline constexpr std::size_t maxZipEntryBytes = 33554432; // 32 MiB expanded, per entry
inline constexpr std::size_t maxZipArchiveBytes = 67108864; // 64 MiB expanded, whole archive
// The end record is 22 bytes and may be followed by a comment of up to 65535 bytes.
inline constexpr std::size_t zipEndRecordSize = 22;
inline constexpr std::size_t zipEndRecordSearchSpan = 65557;

// The messages of the archive reader; they speak of XLSX files because only workbooks
// are ZIP archives here.
namespace zip_messages {
inline constexpr std::string_view notZip = "This XLSX file is not a valid ZIP-based workbook.";
inline constexpr std::string_view tooManyEntries = "This XLSX workbook contains too many archive entries.";
inline constexpr std::string_view directoryDamaged = "The XLSX archive directory is damaged.";
inline constexpr std::string_view entryTooLarge = "An XLSX archive entry expands beyond the safe limit.";
inline constexpr std::string_view archiveTooLarge = "This XLSX workbook expands beyond the safe limit.";
inline constexpr std::string_view directoryTruncated = "The XLSX archive directory is truncated.";
inline constexpr std::string_view archiveTruncated = "The XLSX archive is truncated.";
inline constexpr std::string_view passwordProtected = "Password-protected XLSX files are not supported.";
inline constexpr std::string_view damagedFileEntry = "The XLSX archive contains a damaged file entry.";
inline constexpr std::string_view entryTruncated = "The XLSX archive entry is truncated.";
inline constexpr std::string_view unsupportedMethod = "This XLSX file uses an unsupported ZIP compression method.";
inline constexpr std::string_view damagedPart = "The XLSX file contains a damaged part.";
inline constexpr std::string_view extractedTooMuch = "This XLSX file is too large to open safely.";
} // namespace zip_messages

} // namespace tallyline
