#pragma once

#include "table_input/raw_rows.h"

#include <string_view>

namespace tallyline {

class SharedStrings;
class ZipArchive;
struct DateStyles;

// The rows of the worksheet part at `path`, read as the part is inflated, in document
// order ("r" attributes of rows are not consulted, so missing rows leave no gap). Each
// cell lands in the column of its reference, or after the previous cell when it has
// none; cells beyond column XFD are skipped, and a later cell in a column replaces an
// earlier one. Shared strings are resolved, booleans read TRUE or FALSE, error values
// are dropped, and numbers under a date or time format become dates or times. Rows
// without a non-blank cell are left out. A row keeps only the cells it has, so a
// far-right cell costs no more than any other.
//
// Rows stop being kept once more are held than a workbook may have (the caller refuses
// the sheet then), though the rest of the part is still checked. Throws TableInputError
// when the part is missing or not well-formed, when the cell texts would pass
// maxWorkbookTextBytes, or when the part's nesting makes the walk too long.
RawRows readSheetRows(ZipArchive& archive, std::string_view path, const SharedStrings& sharedStrings, const DateStyles& dateStyles,
    bool date1904);

} // namespace tallyline
