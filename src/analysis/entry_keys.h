#pragma once

// Keys that find an entry again in a later export, which carries no entry id of its
// own: the content key names the work itself, the anchor key the slot it was logged in,
// so that an entry edited after it was invoiced is still found.

#include "analysis/dates.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallyline {

// The normalisation the keys are made with. A key once stored is never remade another
// way: a new normalisation gets a new version, and records keep the one they were made
// with, so that old records still match.
inline constexpr int entryKeyVersion = 1;

// The facts of an entry that stay the same between exports of the same work. Rates,
// amounts, rounding, flags and currency are left out on purpose: they change without the
// work changing.
struct EntryFacts {
    std::string_view person;
    std::optional<CalendarDate> day;
    // Seconds after midnight of the start, when the entry has a start.
    std::optional<std::int64_t> startSecond;
    double hours = 0;
    std::string_view client;
    std::string_view project;
    std::string_view task;
    std::string_view description;
};

struct EntryKeys {
    std::string content;
    std::string anchor;
    bool operator==(const EntryKeys&) const = default;
};

// The keys of version `entryKeyVersion`: "1:" and 32 hexadecimal digits each. Names are
// compared case-folded, in one Unicode normal form and with their spaces collapsed; the
// duration in whole minutes. The anchor is person, date and start, or person, date and
// project for an entry without a start.
EntryKeys entryKeysOf(const EntryFacts& facts);

// A name as the keys compare it: NFKC with case folding, runs of white space as one
// space, no space at either end.
std::string keyedName(std::string_view text);

} // namespace tallyline
