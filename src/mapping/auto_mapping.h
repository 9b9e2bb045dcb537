#pragma once

// Guessing which column holds each field, the same way in the app and on the command line.

#include "analysis/descriptor_and_result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Trimmed, lower-cased, with everything but a-z and 0-9 removed: "Start date" is
// "startdate". No text counts as empty.
std::string normaliseHeader(std::optional<std::string_view> text);

// The column keys in the order they are tried: canonical non-negative integers below
// 4294967295 in ascending order first, then every other key in column order.
std::vector<std::string> orderedKeys(const LoadedTable& table);

// The best column for a field that `accepts` (any, without it), or empty text: an
// exact match of the primary text first, then a containment match in either direction,
// earlier synonyms winning over earlier columns.
std::string bestMatchingColumn(const LoadedTable& table, std::string_view primary,
    const std::vector<std::string_view>& synonyms, const std::function<bool(const std::string&)>& accepts = {});

// The key of a person split into a first and a last name column, the two joined
// (analysis/column_join.h): "firstname+lastname". None when the table has no such pair.
std::optional<std::string> joinedNameColumns(const LoadedTable& table);

// The loaded table a column field reads from, or null for a field of another kind or
// one whose input is not loaded.
const LoadedTable* columnTableOf(const FieldSpec& field, const LoadedTables& loadedTables);

// Every field's default value, in descriptor order.
FieldValues defaultFieldValues(const ToolDescriptor& descriptor);

// The field values after guessing every column field whose input is loaded. A value
// that names a column of the table is kept, so a mapping survives a reload. A guess
// whose values plainly do not fit gives way to the next: hours that are times of day,
// where the file has start and end columns (failing any other hours column, the entries
// count from their start to their end), and a person column of yes/no flags, dates or
// times.
FieldValues autoMap(const ToolDescriptor& descriptor, const LoadedTables& loadedTables, FieldValues fieldValues);

} // namespace tallyline
