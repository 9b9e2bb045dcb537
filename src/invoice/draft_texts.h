#pragma once

// The drafts' texts that the printable pages and the command line write in English and
// the drafts page translates (i18n/translatable_texts.h lists them). In the notes, "{n}"
// is a number of entries, "{hours}" hours with two decimals, "{value}" an amount.

#include "analysis/counted_text.h"

#include <string_view>

namespace tallyline::draft_texts {

inline constexpr CountedText withoutRateNote
    = {"Not on this draft: {n} billable entries without a rate ({hours} hours).",
        "Not on this draft: {n} billable entry without a rate ({hours} hours)."};
inline constexpr CountedText withoutClientNote
    = {"On no draft: {n} billable entries without a client ({hours} hours, worth {value}).",
        "On no draft: {n} billable entry without a client ({hours} hours, worth {value})."};

// A line's text where another line of the draft reads alike but differs in rate or in
// being billed by amount; "{line}" is the line's own words, "{rate}" an amount.
inline constexpr std::string_view lineAtRate = "{line} at {rate} per hour";
inline constexpr std::string_view lineOfBilledAmounts = "{line} (billed amounts)";
// A line's words for entries without a project, or grouped by person without a name.
inline constexpr std::string_view noProject = "(no project)";
inline constexpr std::string_view noName = "(no name)";

} // namespace tallyline::draft_texts
