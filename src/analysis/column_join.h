#pragma once

// A column field names one column by its key, or, for the person, two columns joined by
// "+" ("firstname+lastname"): an export that splits a name into "First Name" and "Last
// Name" lists one person, whose name reads as the two cells with a space between them.
// A column key is letters, digits and "_" only, so "+" never stands inside one.

#include "table_input/loaded_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

inline constexpr char columnJoiner = '+';

// The keys of a field value: the second is empty for a value that names one column.
struct JoinedKeys {
    std::string_view first;
    std::string_view second;
    bool operator==(const JoinedKeys&) const = default;
};

inline JoinedKeys splitJoinedKeys(std::string_view value)
{
    const std::size_t joiner = value.find(columnJoiner);
    if (joiner == std::string_view::npos)
        return {.first = value};
    return {.first = value.substr(0, joiner), .second = value.substr(joiner + 1)};
}

inline std::string joinColumnKeys(std::string_view first, std::string_view second)
{
    return std::string(first) + columnJoiner + std::string(second);
}

// The two cells as one text, a space between them when both hold text. A row that holds
// only one part reads as that part; `scratch` holds the joined text the view points into.
inline std::string_view joinedCellText(std::string_view first, std::string_view second, std::string& scratch)
{
    if (second.empty())
        return first;
    if (first.empty())
        return second;
    scratch.assign(first).append(1, ' ').append(second);
    return scratch;
}

// The positions of a field value's columns: the second only for a joined value whose
// keys the table both has. Nullopt when the table lacks the (first) column.
struct JoinedColumns {
    std::size_t first = 0;
    std::optional<std::size_t> second;
};

inline std::optional<JoinedColumns> joinedColumnsOf(const LoadedTable& table, std::string_view value)
{
    const JoinedKeys keys = splitJoinedKeys(value);
    const std::optional<std::size_t> first = table.columnIndex(keys.first);
    if (!first)
        return std::nullopt;
    if (keys.second.empty())
        return JoinedColumns{.first = *first};
    const std::optional<std::size_t> second = table.columnIndex(keys.second);
    if (!second)
        return std::nullopt;
    return JoinedColumns{.first = *first, .second = second};
}

// The text of a row under a field value's columns, joined as above.
inline std::string_view cellTextOf(
    const LoadedTable& table, const TableRow& row, const JoinedColumns& columns, std::string& scratch)
{
    const std::string_view first = table.cellAt(row, columns.first);
    if (!columns.second)
        return first;
    return joinedCellText(first, table.cellAt(row, *columns.second), scratch);
}

} // namespace tallyline
