#pragma once

// What a mapped column holds, shown beside its dropdown, and a warning when its values
// do not fit the field: a guessed mapping can be wrong in ways a header cannot show.

#include "analysis/foreign_no_words.h"
#include "analysis/number_style.h"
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
    decimalComma,
    foreignNo,
    // Dates that could read either way, read day first or month first (date_order_check.h).
    readDayFirst,
    readMonthFirst,
    timesOfDay,
    fewTimes,
};

struct FitWarning {
    ColumnWarning kind = ColumnWarning::fewHours;
    // What the sentence quotes from the column, empty for the warnings that quote nothing:
    // the first value written with a decimal comma and what it reads as now, or the first
    // word for "no" in another language.
    std::string value;
    std::string reading;
    bool operator==(const FitWarning&) const = default;
};

// The English sentence of a warning, with "{value}" and "{reading}" where the quoted
// texts go; the screens pass it through translate with them.
std::string_view columnWarningText(ColumnWarning warning);

// The English sentence with the quoted texts filled in.
std::string fitWarningSentence(const FitWarning& warning);

// The first three non-empty cells of the column, each cut to `maxCharacters` code
// points with an ellipsis. Empty for an unmapped field or a key the table lacks. Two
// joined keys (column_join.h) show the joined texts.
std::vector<std::string> columnPreview(
    const LoadedTable& table, std::string_view columnKey, std::size_t maxCharacters = 16);

// The column's header as the file writes it, or its key when the header is blank; two
// joined keys read "First Name + Last Name".
std::string columnTitle(const LoadedTable& table, std::string_view columnKey);

// "e.g. 6.5 · 3:30 · 1h 45m", or empty text when there is nothing to show.
std::string columnPreviewText(const std::vector<std::string>& samples);

// Judges up to the first 200 non-empty cells with the readers the analysis uses, in the
// given number style and billable words. Fields other than the column fields never warn.
std::optional<FitWarning> checkColumnFit(const LoadedTable& table, std::string_view columnKey,
    std::string_view fieldKey, NumberStyle style = NumberStyle::decimalPoint,
    BillableWords words = BillableWords::english);

// Whether the fit check, in the default number style and words, gives this warning;
// never for an unmapped field.
bool hasFitWarning(const LoadedTable& table, std::string_view columnKey, std::string_view fieldKey, ColumnWarning kind);

} // namespace tallyline
