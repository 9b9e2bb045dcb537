// The plural table: the form each count takes in a language of each kind, and the forms
// each language's files must write.

#include "i18n/plural_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace tallyline;

namespace {

std::string formNames(std::span<const PluralForm> forms)
{
    std::string names;
    for (const PluralForm form : forms)
        names += (names.empty() ? "" : " ") + std::string(pluralFormName(form));
    return names;
}

} // namespace

TEST(PluralRules, GiveEachCountItsForm)
{
    using enum PluralForm;
    constexpr std::array<std::string_view, 9> counts = {"0", "1", "2", "3", "5", "11", "21", "100", "101"};
    struct Case {
        const char* language;
        std::array<PluralForm, 9> forms;
    };
    const Case cases[] = {
        // CLDR: one is i = 1 and v = 0.
        {"en", {other, one, other, other, other, other, other, other, other}},
        // 0 and 1 are both one.
        {"fr", {one, one, other, other, other, other, other, other, other}},
        // By the last digits: 1 and 21 one, 2 to 4 few, 5 to 20 and 100 many, 101 one.
        {"ru", {many, one, few, few, many, many, one, many, one}},
        // 3 to 10 few, 11 to 99 many, the hundreds by their last two digits.
        {"ar", {zero, one, two, few, few, many, many, other, other}},
        {"ja", {other, other, other, other, other, other, other, other, other}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            SCOPED_TRACE(std::string(c.language) + " " + std::string(counts[i]));
            EXPECT_EQ(pluralFormName(pluralFormOf(c.language, counts[i])), pluralFormName(c.forms[i]));
        }
    }
}

TEST(PluralRules, ReadTheNumberAsItIsWritten)
{
    using enum PluralForm;
    struct Case {
        const char* language;
        const char* number;
        PluralForm form;
    };
    const Case cases[] = {
        {"en", "1.00", other}, // visible fraction digits make English plural
        {"de", "1.5", other}, {"fr", "1.5", one}, // French: i = 1
        {"tr", "1.0", one}, // Turkish: n = 1
        {"ru", "1.5", other}, {"ar", "3.0", few}, // n is 3
        {"ar", "3.5", other}, {"hi", "0.5", one}, // i = 0
        {"ar", "103", few}, {"ar", "111", many}, {"ru", "111", many},
        {"ru", "1,021", one}, // grouping commas are skipped
        {"ru", "-2", few}, {"es", "1000000", many}, // a whole number of millions: "1 000 000 de entradas"
        {"fr", "2000000", many}, {"pt", "1000001", other},
        {"ru", "12345678901234567891", one}, // longer than the digits kept
        {"en", "", other}, {"en", "one", other}, {"en", ".", other}, {"xx", "1", other}, // a language without a rule
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.number);
        EXPECT_EQ(pluralFormName(pluralFormOf(c.language, c.number)), pluralFormName(c.form));
    }
}

TEST(PluralRules, NameTheFormsEachLanguageWrites)
{
    struct Case {
        const char* language;
        const char* forms;
    };
    const Case cases[] = {
        {"en", "one other"},
        {"ar", "zero one two few many other"},
        {"bn", "one other"},
        {"de", "one other"},
        {"es", "one many other"},
        {"fr", "one many other"},
        {"hi", "one other"},
        {"id", "other"},
        {"ja", "other"},
        {"ko", "other"},
        {"pt", "one many other"},
        {"ru", "one few many other"},
        {"sw", "one other"},
        {"tr", "one other"},
        {"ur", "one other"},
        {"vi", "other"},
        {"zh", "other"},
        {"xx", "other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(formNames(pluralFormsOf(c.language)), c.forms);
    }
}

TEST(PluralRules, NameEachFormAsTheFilesDo)
{
    using enum PluralForm;
    for (const PluralForm form : {zero, one, two, few, many, other})
        EXPECT_EQ(pluralFormNamed(pluralFormName(form)), form);
    EXPECT_EQ(pluralFormNamed("One"), std::nullopt);
    EXPECT_EQ(pluralFormNamed("plural"), std::nullopt);
}
