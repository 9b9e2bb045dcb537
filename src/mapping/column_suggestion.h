#pragma once

// A better column for a field, one click (or one option) away: the automatic mapping
// only matches the descriptor's synonyms, and real exports name their columns in words
// it does not know, or in words that also fit a wrong column ("customer" holds "to").

#include "analysis/descriptor_and_result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

struct ColumnSuggestion {
    std::string fieldKey;
    std::string columnKey;
    bool operator==(const ColumnSuggestion&) const = default;
};

// The column to use for a column field instead of its current one, or nullopt. Offered
// only when the field's column gets a fit warning, or the field is unmapped, and only a
// column whose header names the field in the words exports use and whose values pass
// the field's fit check (read in the field values' number style). Exact header matches
// rank before headers that contain a word, earlier words before later ones, and earlier
// columns before later ones.
std::optional<std::string> suggestColumn(
    const LoadedTable& table, const FieldValues& fieldValues, std::string_view fieldKey);

// The start and end columns hours can be counted from: each field's own column, or the
// one suggested for it; nullopt unless both are found.
struct StartAndEnd {
    std::string start;
    std::string end;
    bool operator==(const StartAndEnd&) const = default;
};
std::optional<StartAndEnd> startAndEndColumns(const LoadedTable& table, const FieldValues& fieldValues);

// The suggestion for every column field whose input is loaded, in descriptor order.
std::vector<ColumnSuggestion> suggestColumns(
    const ToolDescriptor& descriptor, const LoadedTables& loadedTables, const FieldValues& fieldValues);

} // namespace tallyline
