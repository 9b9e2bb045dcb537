#pragma once

#include "table_input/raw_rows.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tallyline {

// One data row of a table. Its cells live in the table, which is reached by key through
// `LoadedTable::cell`; the row itself only knows its number and where its cells are:
// only the cells that hold text are stored, in column order.
struct TableRow {
    // Counts retained rows only, the header row being 1; blank rows do not advance it.
    std::int64_t rowNumber = 0;
    std::uint32_t firstCell = 0;
    std::uint32_t cellCount = 0;
    bool operator==(const TableRow&) const = default;
};

// A parsed input file: name, optional sheet name, trimmed headers, unique column keys
// and the data rows. Immutable once built; copies share the same storage, so a copy is
// cheap and may be read from any thread.
class LoadedTable {
public:
    const std::string& name() const { return storage_->name; }
    const std::optional<std::string>& sheetName() const { return storage_->sheetName; }
    const std::vector<std::string>& headers() const { return storage_->headers; }
    const std::vector<std::string>& columnKeys() const { return storage_->columnKeys; }
    const std::vector<TableRow>& rows() const { return storage_->rows; }

    // The position of a column key, or nullopt for a key the table does not have.
    std::optional<std::size_t> columnIndex(std::string_view key) const;

    // The trimmed text of the row's cell under `key`; empty text for a key the table
    // does not have and for a cell the row lacks. Never absent.
    std::string_view cell(const TableRow& row, std::string_view key) const;
    std::string_view cellAt(const TableRow& row, std::size_t column) const;

    // The row as (column key, text) pairs for every column, in column order.
    std::vector<std::pair<std::string, std::string>> cellsOf(const TableRow& row) const;

private:
    // The cells are the reader's own fields, trimmed when read: most need no trimming,
    // and keeping them spares a second list as long as the file.
    struct Storage {
        std::string name;
        std::optional<std::string> sheetName;
        std::vector<std::string> headers;
        std::vector<std::string> columnKeys;
        std::unordered_map<std::string, std::size_t> indexByKey;
        std::vector<TableRow> rows;
        RawRows cells;
    };

    explicit LoadedTable(std::shared_ptr<const Storage> storage)
        : storage_(std::move(storage))
    { }

    std::shared_ptr<const Storage> storage_;

    friend LoadedTable buildLoadedTable(RawRows rows, std::string name, std::optional<std::string> sheetName);
};

// Read for every mapped cell of every row, so defined where the analysis can inline it.
inline std::string_view LoadedTable::cellAt(const TableRow& row, std::size_t column) const
{
    const RawRows& cells = storage_->cells;
    const RawField* first = cells.fieldData() + row.firstCell;
    const RawField* last = first + row.cellCount;
    // A dense row holds every column in order, so its cell sits at its column's place.
    const bool dense = row.cellCount == storage_->columnKeys.size();
    const RawField* found = dense ? (column < row.cellCount ? first + column : last)
                                  : std::lower_bound(first, last, column,
                                      [](const RawField& cell, std::size_t wanted) { return cell.column < wanted; });
    if (found == last || found->column != column)
        return {};
    return trimText(cells.fieldText(*found));
}

// Makes the table from rows whose first element is the header row. Each cell is
// trimmed; cells beyond the headers are dropped; blank rows are skipped. Throws
// TableInputError when no data row remains.
LoadedTable buildLoadedTable(RawRows rows, std::string name, std::optional<std::string> sheetName);

// The key of one header: lower-cased letters a-z and digits only; "column" + position
// when nothing is left; "column_" + position for names that scripts treat specially.
// `position` is 0-based.
std::string columnKey(std::string_view header, std::size_t position);

// Keys made unique in one pass: the n-th occurrence of a key becomes key + "_" + n, or
// the next free number when an earlier key already took that one.
std::vector<std::string> uniqueColumnKeys(const std::vector<std::string>& headers);

} // namespace tallyline
