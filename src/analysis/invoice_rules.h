#pragma once

// How the user invoices: rates for a client, a project or a person, and the rounding
// the contract asks for. The analysis receives this value beside the field values; the
// default value changes nothing.

#include "analysis/book_matching.h"
#include "analysis/entry_checks.h"

#include <memory>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Most specific first is person-project, project, client, person (see rate_rules.h);
// this order is only the order of the names.
enum class RateScope { client, project, person, personProject };

// One rule: the names its scope needs (a project is a client and project pair, where
// the client may be empty for entries without one), and the rate as typed. A rule whose
// rate does not read as a number is left out of a run, like an option that does not read.
struct RateRule {
    RateScope scope = RateScope::client;
    std::string client;
    std::string project;
    std::string person;
    std::string rate;
    bool operator==(const RateRule&) const = default;
};

// One flag per name a rule can hold.
struct RuleNames {
    bool client = false;
    bool project = false;
    bool person = false;
};

// The names a rule of a scope matches on, and those of them it cannot do without. A
// project rule's client may be empty (for entries without one), and a person on a
// project matches that project's client too; the other names a scope leaves unused.
struct ScopeNames {
    RuleNames used;
    RuleNames required;
};

constexpr ScopeNames scopeNamesOf(RateScope scope)
{
    switch (scope) {
    case RateScope::client:
        return {.used = {.client = true}, .required = {.client = true}};
    case RateScope::project:
        return {.used = {.client = true, .project = true}, .required = {.project = true}};
    case RateScope::person:
        return {.used = {.person = true}, .required = {.person = true}};
    case RateScope::personProject:
        return {
            .used = {.client = true, .project = true, .person = true}, .required = {.project = true, .person = true}};
    }
    return {};
}

enum class RoundingDirection { up, nearest, down };
// Each entry on its own, or each day's billable total per person, client, project and
// rate.
enum class RoundingUnit { entry, day };

// The increments the screens and the command line offer, in minutes; 0 is no rounding.
inline constexpr int roundingIncrements[] = {1, 5, 6, 10, 15, 30};

struct Rounding {
    int incrementMinutes = 0;
    RoundingDirection direction = RoundingDirection::up;
    RoundingUnit unit = RoundingUnit::entry;
    bool isOn() const { return incrementMinutes > 0; }
    bool operator==(const Rounding&) const = default;
};

struct InvoiceRules {
    std::vector<RateRule> rateRules;
    // On: a matching rule wins over the entry's own rate as well, not only where the
    // entry has none.
    bool rulesReplaceFileRates = false;
    Rounding rounding;
    // Billing each entry once: the checks for entries logged twice and the rows left out.
    EntryChecks entryChecks;
    // What a billing book remembers as invoiced; none when no book is in use, which
    // changes nothing.
    std::shared_ptr<const BookRecords> book;
    bool operator==(const InvoiceRules&) const = default;
};

// The words the rates file and the command line use: "client", "project", "person",
// "person-project"; "up", "nearest", "down"; "entry", "day".
std::string_view rateScopeWord(RateScope scope);
std::optional<RateScope> rateScopeFromWord(std::string_view word);
std::string_view roundingDirectionWord(RoundingDirection direction);
std::optional<RoundingDirection> roundingDirectionFromWord(std::string_view word);
std::string_view roundingUnitWord(RoundingUnit unit);
std::optional<RoundingUnit> roundingUnitFromWord(std::string_view word);

// Whether `minutes` is one of the offered increments.
bool isRoundingIncrement(int minutes);

} // namespace tallyline
