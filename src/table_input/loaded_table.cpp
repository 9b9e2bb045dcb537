/*
 * Builds and reads a LoadedTable. buildLoadedTable takes the header row from the raw rows, derives
 * unique column keys and a key-to-position map, and records each data row as a TableRow holding
 * only its number and a range of field indices. It then moves the raw rows themselves into shared
 * storage as the cells. Reads by key go through indexByKey to cellAt, which finds the field and
 * trims it.
 */
#include "table_input/loaded_table.h"

#include "table_input/table_input_error.h"
#include "table_input/table_limits.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <unordered_set>

namespace tallyline {

std::optional<std::size_t> LoadedTable::columnIndex(std::string_view key) const
{
    // The map is keyed by std::string, so each lookup builds one from the view.
    const auto found = storage_->indexByKey.find(std::string(key));
    if (found == storage_->indexByKey.end())
        return std::nullopt;
    return found->second;
}

std::string_view LoadedTable::cell(const TableRow& row, std::string_view key) const
{
    const auto column = columnIndex(key);
    return column ? cellAt(row, *column) : std::string_view();
}

std::vector<std::pair<std::string, std::string>> LoadedTable::cellsOf(const TableRow& row) const
{
    std::vector<std::pair<std::string, std::string>> cells;
    // Every column gets a pair, and a column the row lacks pairs its key with empty text.
    for (std::size_t column = 0; column < columnKeys().size(); ++column)
        cells.emplace_back(columnKeys()[column], std::string(cellAt(row, column)));
    return cells;
}

std::string columnKey(std::string_view header, std::size_t position)
{
    std::string key = asciiLetterDigitFold(header);
    // Position is 0-based, so an empty header in the first column gives "column1".
    if (key.empty())
        return "column" + std::to_string(position + 1);
    // Names that would clash with built-in object members in the scripts users feed
    // these keys to; the fold has already removed every underscore.
    if (key == "prototype" || key == "constructor")
        return "column_" + std::to_string(position + 1);
    return key;
}

std::vector<std::string> uniqueColumnKeys(const std::vector<std::string>& headers)
{
    std::vector<std::string> keys;
    keys.reserve(headers.size());
    std::unordered_map<std::string, std::size_t> occurrences;
    std::unordered_set<std::string> taken;
    for (std::size_t position = 0; position < headers.size(); ++position) {
        const std::string key = columnKey(headers[position], position);
        const std::size_t occurrence = ++occurrences[key];
        std::string unique = key;
        // A key is suffixed when it is a repeat or when an earlier suffix already took it. Headers
        // "", "column1" give "column1" and then "column1_2"; headers "x", "x", "x" give "x",
        // "x_2", "x_3".
        if (occurrence > 1 || taken.contains(key)) {
            // Suffixing starts at this occurrence's own number, never below 2, and counts up past
            // any taken name.
            std::size_t suffix = std::max<std::size_t>(occurrence, 2);
            do
                unique = key + "_" + std::to_string(suffix++);
            while (taken.contains(unique));
        }
        taken.insert(unique);
        keys.push_back(std::move(unique));
    }
    return keys;
}

LoadedTable buildLoadedTable(RawRows rows, std::string name, std::optional<std::string> sheetName)
{
    // Fewer than two rows means a header alone or nothing at all.
    if (rows.rowCount() < 2)
        throw TableInputError(needsDataRowMessage);

    auto storage = std::make_shared<LoadedTable::Storage>();
    storage->name = std::move(name);
    storage->sheetName = std::move(sheetName);

    // Sizing by the first row's width keeps blank header cells as columns, since blank fields are
    // not stored; their empty header later folds to "columnN".
    storage->headers.resize(rows.firstRowWidth());
    for (const RawField& field : rows.rowFields(0)) {
        if (storage->headers.size() <= field.column)
            storage->headers.resize(field.column + 1);
        storage->headers[field.column] = std::string(trimText(rows.fieldText(field)));
    }
    storage->columnKeys = uniqueColumnKeys(storage->headers);
    for (std::size_t column = 0; column < storage->columnKeys.size(); ++column)
        storage->indexByKey.emplace(storage->columnKeys[column], column);

    const std::size_t columnCount = storage->headers.size();
    storage->rows.reserve(rows.rowCount() - 1);
    for (std::size_t rowIndex = 1; rowIndex < rows.rowCount(); ++rowIndex) {
        // Cells beyond the headers are dropped; they can only come last.
        const auto fields = rows.rowFields(rowIndex);
        // Fields are in column order, so the first one at or past the header count starts the
        // dropped tail, and cellCount is the number before it.
        const auto kept = std::find_if(
            fields.begin(), fields.end(), [&](const RawField& field) { return field.column >= columnCount; });
        // Numbers run from 2, after header row 1, and count only rows the reader kept.
        storage->rows.push_back({static_cast<std::int64_t>(storage->rows.size()) + 2,
            static_cast<std::uint32_t>(rows.rowFieldBegin(rowIndex)),
            static_cast<std::uint32_t>(kept - fields.begin())});
    }
    // The rows are moved in only after every read from them above; TableRow holds field indices,
    // not pointers, so they stay valid after the move.
    storage->cells = std::move(rows);
    return LoadedTable(std::move(storage));
}

} // namespace tallyline
