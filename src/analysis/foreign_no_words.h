#pragma once

// Words for "no" in the languages the program speaks (and a few neighbours), which a
// billable column may hold but the billable reader counts as billable: it only knows
// English words. The fit check warns about them, and the user may have them read as
// "no" instead.

#include "analysis/descriptor_and_result.h"

#include <string_view>

namespace tallyline {

// True for "Nein", "non", "NÃO", "Нет", "いいえ", "否", "no facturable" and the like,
// trimmed and in any case of their ASCII letters (and the usual capitals of the others).
bool meansNoInAnotherLanguage(std::string_view text);

// Which words of a billable cell mean "no".
enum class BillableWords { english, everyLanguage };

BillableWords billableWordsOf(const FieldValues& fieldValues);

// isBillable (cell_values.h), and with every language's words also false for the
// words above.
bool isBillableIn(BillableWords words, std::string_view text);

} // namespace tallyline
