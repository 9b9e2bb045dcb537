#pragma once

// The drafts' sentences with a count, which the printable pages and the command line
// write in English and the drafts page translates (i18n/translatable_texts.h lists them).
// "{n}" is a number of entries, "{hours}" hours with two decimals, "{value}" an amount.

#include "analysis/counted_text.h"

namespace tallyline::draft_texts {

inline constexpr CountedText withoutRateNote
    = {"Not on this draft: {n} billable entries without a rate ({hours} hours).",
        "Not on this draft: {n} billable entry without a rate ({hours} hours)."};
inline constexpr CountedText withoutClientNote
    = {"On no draft: {n} billable entries without a client ({hours} hours, worth {value}).",
        "On no draft: {n} billable entry without a client ({hours} hours, worth {value})."};

} // namespace tallyline::draft_texts
