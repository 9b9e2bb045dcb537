/*
 * Guesses which loaded column feeds each field of a tool. orderedKeys puts numeric index keys
 * first in numeric order. bestMatchingColumn then compares the normalised keys with a field's
 * texts, first by exact match and then by containment. autoMap walks the descriptor's fields and
 * keeps a value that still resolves to columns; otherwise it guesses. When column_check flags a
 * guess as plainly wrong, it retries with a filter that rejects such columns. joinedNameColumns
 * offers a first-plus-last-name pair of headers as one joined key.
 */
#include "mapping/auto_mapping.h"

#include "analysis/column_join.h"
#include "analysis/field_keys.h"
#include "mapping/column_check.h"
#include "mapping/column_suggestion.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <charconv>

namespace tallyline {

namespace {

// Matches ^(0|[1-9]\d{0,9})$ with a value below 4294967295.
std::optional<std::uint64_t> canonicalIndex(std::string_view key)
{
    // Ten ASCII digits at most, so the value fits in 64 bits before the range check; an empty key
    // or any non-digit is not an index.
    if (key.empty() || key.size() > 10 || !std::all_of(key.begin(), key.end(), isAsciiDigit))
        return std::nullopt;
    // Leading zeros are rejected, so "01" is an ordinary key rather than a second claim on index
    // 1; "0" alone passes.
    if (key.size() > 1 && key.front() == '0')
        return std::nullopt;
    std::uint64_t value = 0;
    std::from_chars(key.data(), key.data() + key.size(), value);
    // Ten digits can exceed the bound, for example 9999999999, so the limit is checked after
    // parsing.
    if (value >= 4294967295u)
        return std::nullopt;
    return value;
}

} // namespace

std::string normaliseHeader(std::optional<std::string_view> text)
{
    return text ? asciiLetterDigitFold(*text) : std::string();
}

std::vector<std::string> orderedKeys(const LoadedTable& table)
{
    // Index keys carry their numeric value, so sorting puts "2" before "10", which a string sort
    // would not.
    std::vector<std::pair<std::uint64_t, std::string>> indexKeys;
    std::vector<std::string> otherKeys;
    for (const std::string& key : table.columnKeys()) {
        if (const auto index = canonicalIndex(key))
            indexKeys.emplace_back(*index, key);
        else
            otherKeys.push_back(key);
    }
    std::sort(indexKeys.begin(), indexKeys.end());
    std::vector<std::string> ordered;
    ordered.reserve(table.columnKeys().size());
    for (auto& [index, key] : indexKeys)
        ordered.push_back(std::move(key));
    for (auto& key : otherKeys)
        ordered.push_back(std::move(key));
    return ordered;
}

std::string bestMatchingColumn(const LoadedTable& table, std::string_view primary,
    const std::vector<std::string_view>& synonyms, const std::function<bool(const std::string&)>& accepts)
{
    const std::vector<std::string> candidates = orderedKeys(table);
    std::vector<std::string> normalised;
    normalised.reserve(candidates.size());
    for (const std::string& candidate : candidates)
        normalised.push_back(normaliseHeader(candidate));
    // An empty accepts function admits every column.
    const auto acceptable = [&](std::size_t i) { return !accepts || accepts(candidates[i]); };

    const std::string wantedPrimary = normaliseHeader(primary);
    // First pass: only the primary text, matched exactly, in orderedKeys order.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (normalised[i] == wantedPrimary && acceptable(i))
            return candidates[i];
    }

    std::vector<std::string> wanted{wantedPrimary};
    for (const std::string_view synonym : synonyms)
        wanted.push_back(normaliseHeader(synonym));
    // Wanted texts form the outer loop, so a match on an earlier synonym beats a later synonym
    // matching an earlier column. Containment runs both ways: with "hours", both "totalhours" and
    // "hour" match.
    for (const std::string& text : wanted) {
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const bool related
                = normalised[i].find(text) != std::string::npos || text.find(normalised[i]) != std::string::npos;
            if (related && acceptable(i))
                return candidates[i];
        }
    }
    return {};
}

std::optional<std::string> joinedNameColumns(const LoadedTable& table)
{
    static constexpr std::pair<std::string_view, std::string_view> pairs[]
        = {{"firstname", "lastname"}, {"givenname", "familyname"}, {"givenname", "surname"}, {"forename", "surname"}};
    const std::vector<std::string>& keys = table.columnKeys();
    const auto keyNamed = [&](std::string_view name) -> std::optional<std::string> {
        // Keys and headers are paired by position, and the loop stops at the shorter list.
        for (std::size_t i = 0; i < keys.size() && i < table.headers().size(); ++i) {
            if (normaliseHeader(table.headers()[i]) == name)
                return keys[i];
        }
        return std::nullopt;
    };
    // Pairs are tried in listed order, and the last name is looked up only once the first name is
    // found; the first complete pair wins.
    for (const auto& [first, last] : pairs) {
        const std::optional<std::string> firstKey = keyNamed(first);
        const std::optional<std::string> lastKey = firstKey ? keyNamed(last) : std::nullopt;
        if (lastKey)
            return joinColumnKeys(*firstKey, *lastKey);
    }
    return std::nullopt;
}

FieldValues defaultFieldValues(const ToolDescriptor& descriptor)
{
    FieldValues values;
    for (const FieldSpec& field : descriptor.fields)
        values[std::string(field.key)] = std::string(field.defaultValue);
    return values;
}

const LoadedTable* columnTableOf(const FieldSpec& field, const LoadedTables& loadedTables)
{
    if (field.kind != OptionKind::column)
        return nullptr;
    // The table is found by the field's input id, not by the field key.
    const auto table = loadedTables.find(std::string(field.inputId));
    return table == loadedTables.end() ? nullptr : &table->second;
}

namespace {

// A guess that is plainly wrong, whatever its header says: hours that are times of day
// where the entries can be counted from their start and end columns instead, and a
// person column of flags, dates or times, such as an "Employee?" column of yes and no.
bool isPlainlyWrongPick(
    const LoadedTable& table, std::string_view fieldKey, const std::string& column, const FieldValues& fieldValues)
{
    if (fieldKey == field_keys::person)
        return hasFitWarning(table, column, fieldKey, ColumnWarning::notNames);
    // Times of day in the hours column count as wrong only when start and end columns can stand
    // in; otherwise the guess stays.
    if (fieldKey == field_keys::hours)
        return hasFitWarning(table, column, fieldKey, ColumnWarning::timesOfDay)
            && startAndEndColumns(table, fieldValues).has_value();
    return false;
}

} // namespace

FieldValues autoMap(const ToolDescriptor& descriptor, const LoadedTables& loadedTables, FieldValues fieldValues)
{
    for (const FieldSpec& field : descriptor.fields) {
        const LoadedTable* table = columnTableOf(field, loadedTables);
        if (!table)
            continue;
        // A reference into fieldValues, so every change below lands in the returned values.
        std::string& value = fieldValues[std::string(field.key)];
        // A value that still resolves to columns of this table, single or joined, is kept, so a
        // saved mapping survives a reload.
        if (!value.empty() && joinedColumnsOf(*table, value))
            continue;
        // Without synonyms there is nothing to match, so any stale value is cleared.
        if (field.synonyms.empty()) {
            value.clear();
            continue;
        }
        // The first synonym serves as the primary text and is searched again among the synonyms.
        value = bestMatchingColumn(*table, field.synonyms.front(), field.synonyms);
        // Only a wrong first pick looks further, so every other file maps as it always did.
        if (value.empty() || !isPlainlyWrongPick(*table, field.key, value, fieldValues))
            continue;
        // The retry keeps the same matching order but skips every column that would be flagged, so
        // the next candidate wins.
        value = bestMatchingColumn(*table, field.synonyms.front(), field.synonyms,
            [&](const std::string& column) { return !isPlainlyWrongPick(*table, field.key, column, fieldValues); });
        // No hours column left: each entry lasts from its start to its end.
        if (value.empty() && field.key == field_keys::hours) {
            // Start and end are set only here, overwriting whatever those fields held.
            if (const std::optional<StartAndEnd> columns = startAndEndColumns(*table, fieldValues)) {
                fieldValues[std::string(field_keys::start)] = columns->start;
                fieldValues[std::string(field_keys::end)] = columns->end;
            }
        }
    }
    return fieldValues;
}

} // namespace tallyline
