#pragma once

#include "table_input/raw_rows.h"

#include <cstddef>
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
RawRows readSheetRows(ZipArchive& archive, std::string_view path, const SharedStrings& sharedStrings,
    const DateStyles& dateStyles, bool date1904);

// How ordinary rows are read: streamed, as every load reads them, or each kept in the
// excerpt that odd rows go through. The two give the same rows and spend the same visits
// of the walk budget, which the tests hold them to.
enum class OrdinaryRowPath { streamed, excerpt };

// For tests: while one lives, the sheets read on its thread take ordinary rows the given
// way, and it keeps the visits the last one spent, also when that one failed.
class SheetRowsProbe {
public:
    explicit SheetRowsProbe(OrdinaryRowPath ordinaryRowPath);
    ~SheetRowsProbe();
    SheetRowsProbe(const SheetRowsProbe&) = delete;
    SheetRowsProbe& operator=(const SheetRowsProbe&) = delete;

    OrdinaryRowPath ordinaryRowPath() const { return ordinaryRowPath_; }
    std::size_t visitsSpent() const { return visitsSpent_; }

private:
    friend RawRows readSheetRows(ZipArchive& archive, std::string_view path, const SharedStrings& sharedStrings,
        const DateStyles& dateStyles, bool date1904);

    OrdinaryRowPath ordinaryRowPath_;
    std::size_t visitsSpent_ = 0;
};

} // namespace tallyline
