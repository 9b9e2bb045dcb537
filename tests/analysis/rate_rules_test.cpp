/*
 * Tests RateRuleMatcher, which picks a rate for an entry's client, project and person from a list
 * of RateRule, then settles between that rule rate, the entry's own rate and a default. The first
 * test fixes which rule matches: the more specific scope wins, names are trimmed but compared with
 * case, the first of equal rules wins, and rules with an unreadable rate or without the name their
 * scope needs are dropped. The second test fixes the fallback order, with the replace flag passed
 * to the constructor deciding whether a matching rule overrides an entry's own rate.
 */
#include "analysis/rate_rules.h"
#include "timesheet_test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tallyline;
using namespace tallyline::timesheet_test;

namespace {

// The one set of names both tests match rules against; most cases reuse it so only the rules vary.
const EntryNames marenOnTheWebsite{.client = "Northwind", .project = "Website redesign", .person = "Maren"};

} // namespace

// The cases rank a person on a project above a project, a project above a client, and a client
// above a person alone, whatever order the rules are listed in. A project rule must also match the
// client, so a project of the same name under another client does not apply, and a client rule
// ignores any project or person it carries. The replace flag is passed as false because
// ruleRateFor alone is checked here.
TEST(RateRules, MostSpecificMatchingRuleWins)
{
    struct Case {
        const char* name;
        std::vector<RateRule> rules;
        EntryNames entry;
        std::optional<double> want;
    };
    const Case cases[] = {
        {"no rules", {}, marenOnTheWebsite, std::nullopt},
        {"client alone", {clientRule("Northwind", "120")}, marenOnTheWebsite, 120},
        {"project alone", {projectRule("Northwind", "Website redesign", "135")}, marenOnTheWebsite, 135},
        {"person alone", {personRule("Maren", "80")}, marenOnTheWebsite, 80},
        {"person on project alone", {personProjectRule("Northwind", "Website redesign", "Maren", "95")},
            marenOnTheWebsite, 95},
        {"project beats client", {clientRule("Northwind", "120"), projectRule("Northwind", "Website redesign", "135")},
            marenOnTheWebsite, 135},
        {"client beats person", {personRule("Maren", "80"), clientRule("Northwind", "120")}, marenOnTheWebsite, 120},
        {"person on project beats all",
            {clientRule("Northwind", "120"), projectRule("Northwind", "Website redesign", "135"),
                personRule("Maren", "80"), personProjectRule("Northwind", "Website redesign", "Maren", "95")},
            marenOnTheWebsite, 95},
        {"a project of another client does not match", {projectRule("Atlas Corp", "Website redesign", "135")},
            marenOnTheWebsite, std::nullopt},
        {"person on another project does not match, the person rule does",
            {personProjectRule("Northwind", "Admin", "Maren", "95"), personRule("Maren", "80")}, marenOnTheWebsite, 80},
        {"a name not in the file matches nothing", {clientRule("Globex", "150")}, marenOnTheWebsite, std::nullopt},
        {"names match exactly, case included", {clientRule("northwind", "150")}, marenOnTheWebsite, std::nullopt},
        {"blanks around a typed name are ignored", {clientRule(" Northwind ", "120")}, marenOnTheWebsite, 120},
        {"a project rule with an empty client is for entries without one", {projectRule("", "Support", "70")},
            EntryNames{.client = "", .project = "Support", .person = "Tobin"}, 70},
        {"the first of two rules for the same names wins",
            {clientRule("Northwind", "120"), clientRule("Northwind", "999")}, marenOnTheWebsite, 120},
        {"a comma is a decimal point", {clientRule("Northwind", "120,5")}, marenOnTheWebsite, 120.5},
        {"a rule whose rate does not read is left out", {clientRule("Northwind", "lots"), personRule("Maren", "80")},
            marenOnTheWebsite, 80},
        {"a rule without the name its scope needs is left out", {clientRule("", "120")},
            EntryNames{.client = "", .project = "Support", .person = "Tobin"}, std::nullopt},
        {"names outside the scope are not looked at",
            {RateRule{
                .scope = RateScope::client, .client = "Northwind", .project = "Other", .person = "X", .rate = "120"}},
            marenOnTheWebsite, 120},
    };
    // ruleRateFor gives no value when no usable rule matches, leaving the choice of rate to
    // rateOf.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RateRuleMatcher(c.rules, false).ruleRateFor(c.entry), c.want);
    }
}

// The last argument of rateOf, 30 here, is the default rate and is used only when the entry has no
// rate of its own and no rule matches. An own rate of 0 still counts as present, so with replace
// off it gives 0 rather than the rule's 120. With replace on, a matching rule wins over the own
// rate, but with no matching rule the own rate of 45 is kept.
TEST(RateRules, OwnRateWinsUnlessRulesReplaceIt)
{
    struct Case {
        const char* name;
        bool replace;
        std::optional<double> ownRate;
        std::vector<RateRule> rules;
        double want;
    };
    // Northwind matches the entry's client, so this list yields 120; the Globex list below matches
    // nothing in the entry, so those cases show the fallback to the own rate or the default.
    const std::vector<RateRule> northwind{clientRule("Northwind", "120")};
    const std::vector<RateRule> globex{clientRule("Globex", "150")};
    const Case cases[] = {
        {"own rate, rule matches, replace off: own rate", false, 45, northwind, 45},
        {"own rate, rule matches, replace on: rule", true, 45, northwind, 120},
        {"own rate of 0 is a rate of its own", false, 0, northwind, 0},
        {"no own rate, rule matches: rule", false, std::nullopt, northwind, 120},
        {"no own rate, rule matches, replace on: rule", true, std::nullopt, northwind, 120},
        {"no own rate, no rule matches: default", false, std::nullopt, globex, 30},
        {"own rate, no rule matches, replace on: own rate", true, 45, globex, 45},
        {"no own rate, no rules: default", true, std::nullopt, {}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RateRuleMatcher(c.rules, c.replace).rateOf(c.ownRate, marenOnTheWebsite, 30), c.want);
    }
}
