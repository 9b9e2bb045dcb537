/*
 * Proposes a different column for a field by matching normalised column titles against the header
 * words exports use for that field. rankOf scores one header for one field. suggestColumn sorts
 * every other column by that score and returns the first one that holds values and passes
 * checkColumnFit. startAndEndColumns and suggestColumns apply suggestColumn to the start and end
 * fields, or to every descriptor field. A field whose current column raises no fit warning gets no
 * suggestion, so a suggestion only replaces an unmapped column or one that warns.
 */
#include "mapping/column_suggestion.h"

#include "analysis/field_keys.h"
#include "analysis/number_style.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace tallyline {

namespace {

// How exports name each field, best first, and the words that make a header mean
// something else: "Hourly price" is a rate and not an amount, "Cost rate" is what the
// work costs and not what it is billed at, "Start time" is a clock time.
struct FieldWords {
    std::string_view fieldKey;
    std::vector<std::string_view> names;
    std::vector<std::string_view> unlike;
};

// Built once, on the first call. A field missing from this list gets no suggestion at all, since
// wordsFor then returns null.
const std::vector<FieldWords>& fieldWords()
{
    static const std::vector<FieldWords> words = {
        {field_keys::hours, {"hours", "duration", "decimal hours", "time"}, {"start", "end time", "stop"}},
        {field_keys::client, {"client", "customer", "account customer", "company", "organisation", "organization"}, {}},
        {field_keys::project, {"project", "job", "matter"}, {}},
        {field_keys::person, {"person", "user", "full name", "employee name", "staff", "member", "first name"}, {}},
        {field_keys::date, {"date", "work date", "start date", "day"}, {}},
        {field_keys::billable, {"billable", "chargeable", "billed"}, {"rate", "amount", "price", "hours"}},
        {field_keys::rate, {"rate", "hourly rate", "hourly price", "price per hour", "billable rate"}, {"cost"}},
        {field_keys::amount, {"amount", "billable amount", "price", "total"},
            {"hourly", "rate", "perhour", "cost", "hours"}},
        {field_keys::task, {"task", "activity", "activity name"}, {}},
        {field_keys::description, {"description", "notes", "work description", "comment"}, {}},
        {field_keys::start, {"start time", "start", "from", "begin"}, {"date"}},
        {field_keys::end, {"end time", "end", "to", "finish", "stop"}, {"date"}},
        {field_keys::invoiced, {"invoiced", "invoiced?", "invoice id", "exported"}, {}},
        {field_keys::currency, {"currency"}, {}},
    };
    return words;
}

const FieldWords* wordsFor(std::string_view fieldKey)
{
    const auto& all = fieldWords();
    const auto found
        = std::find_if(all.begin(), all.end(), [&](const FieldWords& w) { return w.fieldKey == fieldKey; });
    return found == all.end() ? nullptr : &*found;
}

// Lower is better: exact before containing, then the word's place, then the column's.
using Rank = std::tuple<bool, std::size_t, std::size_t>;

// The header arrives already normalised, and each word is normalised here before it is compared.
// An unlike word inside the header rules the column out before any name is tried, so "Billable
// hours" never ranks for billable, because "hours" is one of billable's unlike words. Among the
// names, the smallest tuple wins: a header equal to name 2 gives {false, 2, column}, and that
// beats a header that only contains name 0, {true, 0, column}, because false sorts before true.
std::optional<Rank> rankOf(const FieldWords& words, const std::string& header, std::size_t column)
{
    const bool unlike = std::any_of(words.unlike.begin(), words.unlike.end(),
        [&](std::string_view word) { return header.find(normaliseHeader(word)) != std::string::npos; });
    if (unlike || header.empty())
        return std::nullopt;
    std::optional<Rank> best;
    for (std::size_t i = 0; i < words.names.size(); ++i) {
        const std::string name = normaliseHeader(words.names[i]);
        std::optional<Rank> rank;
        if (header == name)
            rank = Rank{false, i, column};
        else if (header.find(name) != std::string::npos)
            rank = Rank{true, i, column};
        if (rank && (!best || *rank < *best))
            best = rank;
    }
    return best;
}

} // namespace

std::optional<std::string> suggestColumn(
    const LoadedTable& table, const FieldValues& fieldValues, std::string_view fieldKey)
{
    const FieldWords* words = wordsFor(fieldKey);
    if (!words)
        return std::nullopt;
    const NumberStyle style = numberStyleOf(fieldValues);
    const std::string current = fieldValueOf(fieldValues, fieldKey);
    const bool mapped = !current.empty();
    // A mapped column that raises no fit warning is kept. The check reads numbers in the field
    // values' style, so a decimal-comma file is not judged by decimal-point rules.
    if (mapped && !checkColumnFit(table, current, fieldKey, style))
        return std::nullopt;

    std::vector<std::pair<Rank, std::size_t>> candidates;
    const auto& keys = table.columnKeys();
    for (std::size_t column = 0; column < keys.size(); ++column) {
        // The current column is skipped, so a suggestion is never the column already in use.
        if (keys[column] == current)
            continue;
        const std::string header = normaliseHeader(columnTitle(table, keys[column]));
        if (const auto rank = rankOf(*words, header, column))
            candidates.emplace_back(*rank, column);
    }
    // Sorting orders the candidates by rank; the column index inside Rank already breaks ties, so
    // earlier columns win.
    std::sort(candidates.begin(), candidates.end());
    for (const auto& [rank, column] : candidates) {
        // A column with nothing in it fits nothing.
        const bool holdsValues = !columnPreview(table, keys[column]).empty();
        // Candidates are tried best first, and the first one that fits is returned, even when a
        // lower-ranked column would also fit.
        if (holdsValues && !checkColumnFit(table, keys[column], fieldKey, style))
            return keys[column];
    }
    return std::nullopt;
}

std::optional<StartAndEnd> startAndEndColumns(const LoadedTable& table, const FieldValues& fieldValues)
{
    const auto columnFor = [&](std::string_view key) {
        const std::string own = fieldValueOf(fieldValues, key);
        // Only an unmapped field asks for a suggestion; a mapped one is used as it stands, even if
        // its values do not fit.
        return own.empty() ? suggestColumn(table, fieldValues, key) : std::optional<std::string>(own);
    };
    const std::optional<std::string> start = columnFor(field_keys::start);
    const std::optional<std::string> end = columnFor(field_keys::end);
    if (!start || !end)
        return std::nullopt;
    return StartAndEnd{.start = *start, .end = *end};
}

std::vector<ColumnSuggestion> suggestColumns(
    const ToolDescriptor& descriptor, const LoadedTables& loadedTables, const FieldValues& fieldValues)
{
    std::vector<ColumnSuggestion> suggestions;
    for (const FieldSpec& field : descriptor.fields) {
        const LoadedTable* table = columnTableOf(field, loadedTables);
        // A field for which columnTableOf finds no loaded table is skipped.
        if (!table)
            continue;
        if (auto column = suggestColumn(*table, fieldValues, field.key))
            suggestions.push_back({std::string(field.key), std::move(*column)});
    }
    return suggestions;
}

} // namespace tallyline
