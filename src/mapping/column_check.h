#pragma once

// What a mapped column holds, shown beside its dropdown, and a warning when its values
// do not fit the field: a guessed mapping can be wrong in ways a header cannot show.

#include "table_input/loaded_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

enum class ColumnWarning {
    fewHours,
    fewAmounts,
    yesNoRates,
    fewDates,
    manyFlagValues,
    notNames,
};

// The English sentence of a warning; the screens pass it through translate.
std::string_view columnWarningText(ColumnWarning warning);

// The first three non-empty cells of the column, each cut to `maxCharacters` code
// points with an ellipsis. Empty for an unmapped field or a key the table lacks.
std::vector<std::string> columnPreview(const LoadedTable& table, std::string_view columnKey, std::size_t maxCharacters = 16);

// "e.g. 6.5 · 3:30 · 1h 45m", or empty text when there is nothing to show.
std::string columnPreviewText(const std::vector<std::string>& samples);

// Judges up to the first 200 non-empty cells with the readers the analysis uses.
// Fields other than the seven column fields never warn.
std::optional<ColumnWarning> checkColumnFit(const LoadedTable& table, std::string_view columnKey, std::string_view fieldKey);

} // namespace tallyline
