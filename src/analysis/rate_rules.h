#pragma once

// Which rate a billable entry is valued at once rate rules are set.

#include "analysis/invoice_rules.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tallyline {

// The names rules match on: an entry's trimmed client, project and person cells, each
// empty when its column is unmapped. Names match exactly.
struct EntryNames {
    std::string_view client;
    std::string_view project;
    std::string_view person;
};

class RateRuleMatcher {
public:
    // Leaves out rules whose rate does not read (a comma is a decimal point, as in the
    // options) and rules that lack a name their scope needs: a client, a project, a
    // person, or a person and a project. Of two rules for the same names the first wins.
    RateRuleMatcher(const std::vector<RateRule>& rules, bool rulesReplaceFileRates);

    bool empty() const { return rates_.empty(); }

    // The rate of the most specific rule that matches: person on project, then project,
    // then client, then person. Nullopt when none does.
    std::optional<double> ruleRateFor(const EntryNames& names) const;

    // The rate an entry is valued at: its own readable rate, unless replacing is on and
    // a rule matches; otherwise the matching rule's rate; otherwise the default rate.
    double rateOf(std::optional<double> ownRate, const EntryNames& names, double defaultRate) const;

private:
    using Key = std::tuple<RateScope, std::string, std::string, std::string>;
    std::map<Key, double, std::less<>> rates_;
    bool rulesReplaceFileRates_ = false;
};

} // namespace tallyline
