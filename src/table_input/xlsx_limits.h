#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallyline {

// The columns a worksheet may use: A to XFD.
inline constexpr std::size_t maxSheetColumns = 16384;

// The cell texts one sheet may produce, and the shared strings one part may hold. Only
// hostile files come near: a worksheet part of at most 32 MiB whose cells all refer to
// one huge shared string would otherwise multiply into terabytes.
inline constexpr std::size_t maxWorkbookTextBytes = 134217728; // 128 MiB

// The nodes a part may make its reader visit, per byte of the part. An ordinary part is
// walked a few times over at most; only nesting of rows in rows or strings in strings,
// which makes some walks quadratic, can reach this.
inline constexpr std::size_t maxNodeVisitsPerPartByte = 8;

// The messages of the workbook reader.
namespace xlsx_messages {
inline constexpr std::string_view declarations = "The XLSX file contains unsupported XML declarations.";
inline constexpr std::string_view noWorksheet = "No worksheet was found in this XLSX file.";
inline constexpr std::string_view tooLarge = "This XLSX file is too large to open safely.";
inline std::string invalidPart(std::string_view wording)
{
    return "The XLSX file contains invalid " + std::string(wording) + ".";
}
} // namespace xlsx_messages

// The workbook's parts and the words that name them in messages.
namespace xlsx_parts {
inline constexpr std::string_view workbook = "xl/workbook.xml";
inline constexpr std::string_view workbookWording = "workbook metadata";
inline constexpr std::string_view relationships = "xl/_rels/workbook.xml.rels";
inline constexpr std::string_view relationshipsWording = "workbook relationships";
inline constexpr std::string_view sharedStrings = "xl/sharedStrings.xml";
inline constexpr std::string_view sharedStringsWording = "shared strings";
inline constexpr std::string_view styles = "xl/styles.xml";
inline constexpr std::string_view stylesWording = "styles";
inline constexpr std::string_view defaultSheet = "xl/worksheets/sheet1.xml";
inline constexpr std::string_view sheetWording = "first worksheet";
} // namespace xlsx_parts

} // namespace tallyline
