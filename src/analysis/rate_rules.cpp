/*
 * Builds a map of rate rules keyed by scope and the names that scope uses, then tells an entry
 * which rate it is valued at. The constructor trims names and drops rules without a readable rate
 * or a required name. It stores each rule under a key that blanks the names its scope leaves
 * unused. ruleRateFor probes that map from the most to the least specific scope, and rateOf weighs
 * the result against the entry's own rate and the default.
 */
#include "analysis/rate_rules.h"

#include "analysis/cell_values.h"
#include "text/unicode_text.h"

#include <cmath>

namespace tallyline {

RateRuleMatcher::RateRuleMatcher(const std::vector<RateRule>& rules, bool rulesReplaceFileRates)
    : rulesReplaceFileRates_(rulesReplaceFileRates)
{
    for (const RateRule& typed : rules) {
        // Cells arrive trimmed, so names typed with a blank around them still match.
        const RateRule rule{.scope = typed.scope,
            .client = std::string(trimText(typed.client)),
            .project = std::string(trimText(typed.project)),
            .person = std::string(trimText(typed.person)),
            .rate = typed.rate};
        const std::optional<double> rate = readTypedNumber(rule.rate);
        const ScopeNames names = scopeNamesOf(rule.scope);
        // A project rule with an empty client still passes, since only the project is required; it
        // then matches only entries whose client is empty too.
        const bool hasRequiredNames = (!names.required.client || !rule.client.empty())
            && (!names.required.project || !rule.project.empty()) && (!names.required.person || !rule.person.empty());
        if (!rate || !hasRequiredNames)
            continue;
        // Only the names a scope uses take part in its key, so a stray name typed into
        // an unused box changes nothing.
        rates_.emplace(
            Key{rule.scope, names.used.client ? rule.client : std::string(),
                names.used.project ? rule.project : std::string(), names.used.person ? rule.person : std::string()},
            *rate);
    }
}

std::optional<double> RateRuleMatcher::ruleRateFor(const EntryNames& names) const
{
    using Probe = std::tuple<RateScope, std::string_view, std::string_view, std::string_view>;
    // Each probe blanks the same names the constructor blanked for that scope, so it equals a
    // stored key exactly; the transparent comparator compares these string_view tuples without
    // building strings.
    const Probe probes[] = {
        {RateScope::personProject, names.client, names.project, names.person},
        {RateScope::project, names.client, names.project, {}},
        {RateScope::client, names.client, {}, {}},
        {RateScope::person, {}, {}, names.person},
    };
    for (const Probe& probe : probes) {
        if (const auto found = rates_.find(probe); found != rates_.end())
            return found->second;
    }
    return std::nullopt;
}

double RateRuleMatcher::rateOf(std::optional<double> ownRate, const EntryNames& names, double defaultRate) const
{
    // With replacing off, a readable own rate ends the search before any rule is looked at.
    if (ownRate && !rulesReplaceFileRates_)
        return *ownRate;
    if (const std::optional<double> ruleRate = ruleRateFor(names))
        return *ruleRate;
    // Reached only when no rule matches, so replacing overrides an own rate only where a rule
    // exists: own 80, no rule and default 50 give 80.
    return ownRate.value_or(defaultRate);
}

} // namespace tallyline
