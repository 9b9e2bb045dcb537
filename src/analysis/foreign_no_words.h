#pragma once

// Words for "no" in the languages the program speaks (and a few neighbours), which a
// billable column may hold but the billable reader counts as billable: it only knows
// English words.

#include <string_view>

namespace tallyline {

// True for "Nein", "non", "NÃO", "Нет", "いいえ", "否", "no facturable" and the like,
// trimmed and in any case of their ASCII letters (and the usual capitals of the others).
bool meansNoInAnotherLanguage(std::string_view text);

} // namespace tallyline
