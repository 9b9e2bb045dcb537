#pragma once

#include "table_input/raw_rows.h"

#include <string>
#include <string_view>

namespace tallyline {

// The first worksheet of a workbook: its rows (header row first, blank rows left out)
// and its name.
struct Workbook {
    RawRows rows;
    std::string sheetName;
};

// Reads the first sheet in the workbook's own order (not the active one) through the
// archive's parts. Throws TableInputError with the message to show; the first failure
// wins. More rows than a workbook may have are not all held (see readSheetRows).
Workbook readWorkbook(std::string_view bytes);

// The part a relationship target of the workbook names: absolute targets ("/xl/...")
// from the archive's top, any other from the workbook's folder "xl". Normalised.
std::string resolveSheetPath(std::string_view target);

} // namespace tallyline
