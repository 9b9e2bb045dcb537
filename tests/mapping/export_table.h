#pragma once

#include "table_input/csv_rows.h"
#include "table_input/loaded_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallyline::mapping_test {

// An export as the mapping sees it, read from CSV text.
inline LoadedTable tableOf(std::string_view csv)
{
    return buildLoadedTable(parseCsvRows(std::string(csv)), "export.csv", std::nullopt);
}

} // namespace tallyline::mapping_test
