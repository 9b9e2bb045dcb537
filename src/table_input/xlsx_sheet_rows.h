#pragma once

#include "table_input/raw_rows.h"

namespace tallyline {

class SharedStrings;
class XmlPart;
struct DateStyles;

// The rows of a parsed worksheet, in document order ("r" attributes of rows are not
// consulted, so missing rows leave no gap). Each cell lands in the column of its
// reference, or after the previous cell when it has none; cells beyond column XFD are
// skipped, and a later cell in a column replaces an earlier one. Shared strings are
// resolved, booleans read TRUE or FALSE, error values are dropped, and numbers under a
// date or time format become dates or times. Rows without a non-blank cell are left
// out. A row keeps only the cells it has, so a far-right cell costs no more than
// any other.
//
// Reading stops once more rows are held than a workbook may have (the caller refuses
// the sheet then). Throws TableInputError when the cell texts would pass
// maxWorkbookTextBytes or the part's nesting makes the walk too long.
RawRows readSheetRows(const XmlPart& worksheet, const SharedStrings& sharedStrings, const DateStyles& dateStyles, bool date1904);

} // namespace tallyline
