#pragma once

#include "table_input/loaded_table.h"

#include <iosfwd>
#include <string>

namespace tallyline {

// The loaded table as JSON: name, sheetName, headers, columnKeys and every row with
// its number and a cell for every column key. Written as it is made.
void writeLoadedTableJson(const LoadedTable& table, std::ostream& out);

// The loaded table as tab-separated lines for a terminal, row numbers first.
std::string loadedTableText(const LoadedTable& table);

} // namespace tallyline
