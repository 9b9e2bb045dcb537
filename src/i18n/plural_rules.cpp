#include "i18n/plural_rules.h"

#include <array>

namespace tallyline {

namespace {

using enum PluralForm;

// CLDR's operands of a number as written, without the exponent (always 0 here): the
// integer digits `i`, the number of visible fraction digits `v`, and whether the
// fraction is zero (`n` is then an integer equal to `i`). Only the last 15 integer
// digits are kept, which every modulo the rules take needs; `large` says more came.
struct Operands {
    std::uint64_t i = 0;
    bool large = false;
    int v = 0;
    bool wholeNumber = true;

    bool iIs(std::uint64_t value) const { return !large && i == value; }
    // n = value, for an integer value: "1.0" is 1, "1.5" is not.
    bool nIs(std::uint64_t value) const { return wholeNumber && iIs(value); }
    bool iIsZero() const { return iIs(0); }
};

constexpr std::uint64_t keptDigits = 1'000'000'000'000'000;

std::optional<Operands> operandsOf(std::string_view number)
{
    if (!number.empty() && number.front() == '-')
        number.remove_prefix(1);
    Operands operands;
    bool digits = false;
    bool fraction = false;
    for (const char c : number) {
        if (c == ',' && !fraction)
            continue;
        if (c == '.' && !fraction) {
            fraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = true;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (fraction) {
            ++operands.v;
            operands.wholeNumber = operands.wholeNumber && digit == 0;
        } else {
            operands.i = operands.i * 10 + digit;
            if (operands.i >= keptDigits) {
                operands.i %= keptDigits;
                operands.large = true;
            }
        }
    }
    if (!digits)
        return std::nullopt;
    return operands;
}

bool inRange(std::uint64_t value, std::uint64_t low, std::uint64_t high)
{
    return value >= low && value <= high;
}

// Each rule below quotes CLDR's (plurals.xml, cardinal; the same from CLDR 42, which
// Debian 12's ICU 72 carries, to CLDR 46). Conditions on `e` are left out, as e = 0.

// one: i = 1 and v = 0
PluralForm oneWithoutFraction(const Operands& o)
{
    return o.iIs(1) && o.v == 0 ? one : other;
}

// one: n = 1
PluralForm oneExactly(const Operands& o)
{
    return o.nIs(1) ? one : other;
}

// one: i = 0 or n = 1
PluralForm zeroOrOne(const Operands& o)
{
    return o.iIsZero() || o.nIs(1) ? one : other;
}

// many: e = 0 and i != 0 and i % 1000000 = 0 and v = 0 (a whole number of millions, which
// Spanish, French and Portuguese write "de" after: "1 000 000 d'entrées")
bool wholeMillions(const Operands& o)
{
    return !o.iIsZero() && o.i % 1'000'000 == 0 && o.v == 0;
}

// Spanish. one: n = 1; many: as above
PluralForm spanish(const Operands& o)
{
    if (o.nIs(1))
        return one;
    return wholeMillions(o) ? many : other;
}

// French and Portuguese (Brazil). one: i = 0,1 (French), i = 0..1 (Portuguese), the same
// set; many: as above
PluralForm frenchAndPortuguese(const Operands& o)
{
    if (o.iIs(0) || o.iIs(1))
        return one;
    return wholeMillions(o) ? many : other;
}

// Russian. one: v = 0 and i % 10 = 1 and i % 100 != 11;
// few: v = 0 and i % 10 = 2..4 and i % 100 != 12..14;
// many: v = 0 and i % 10 = 0 or v = 0 and i % 10 = 5..9 or v = 0 and i % 100 = 11..14
PluralForm russian(const Operands& o)
{
    if (o.v != 0)
        return other;
    const std::uint64_t last = o.i % 10;
    const std::uint64_t lastTwo = o.i % 100;
    if (last == 1 && lastTwo != 11)
        return one;
    if (inRange(last, 2, 4) && !inRange(lastTwo, 12, 14))
        return few;
    return many;
}

// Arabic. zero: n = 0; one: n = 1; two: n = 2; few: n % 100 = 3..10; many: n % 100 = 11..99
PluralForm arabic(const Operands& o)
{
    if (!o.wholeNumber)
        return other;
    if (o.iIs(0))
        return zero;
    if (o.iIs(1))
        return one;
    if (o.iIs(2))
        return two;
    const std::uint64_t lastTwo = o.i % 100;
    if (inRange(lastTwo, 3, 10))
        return few;
    if (inRange(lastTwo, 11, 99))
        return many;
    return other;
}

PluralForm otherOnly(const Operands&)
{
    return other;
}

constexpr PluralForm oneOther[] = {one, other};
constexpr PluralForm oneManyOther[] = {one, many, other};
constexpr PluralForm russianForms[] = {one, few, many, other};
constexpr PluralForm allForms[] = {zero, one, two, few, many, other};
constexpr PluralForm onlyOther[] = {other};

struct LanguageRule {
    std::string_view code;
    std::span<const PluralForm> forms;
    PluralForm (*formOf)(const Operands&);
};

// The 17 languages of the interface, by their CLDR rule.
constexpr std::array<LanguageRule, 17> rules = {{
    {"en", oneOther, oneWithoutFraction},
    {"de", oneOther, oneWithoutFraction},
    {"sw", oneOther, oneWithoutFraction},
    {"ur", oneOther, oneWithoutFraction},
    {"tr", oneOther, oneExactly},
    {"bn", oneOther, zeroOrOne},
    {"hi", oneOther, zeroOrOne},
    {"es", oneManyOther, spanish},
    {"fr", oneManyOther, frenchAndPortuguese},
    {"pt", oneManyOther, frenchAndPortuguese},
    {"ru", russianForms, russian},
    {"ar", allForms, arabic},
    {"id", onlyOther, otherOnly},
    {"ja", onlyOther, otherOnly},
    {"ko", onlyOther, otherOnly},
    {"vi", onlyOther, otherOnly},
    {"zh", onlyOther, otherOnly},
}};

const LanguageRule* ruleOf(std::string_view languageCode)
{
    for (const LanguageRule& rule : rules) {
        if (rule.code == languageCode)
            return &rule;
    }
    return nullptr;
}

constexpr std::array<std::string_view, pluralFormCount> formNames = {"zero", "one", "two", "few", "many", "other"};

} // namespace

std::string_view pluralFormName(PluralForm form)
{
    return formNames[static_cast<std::size_t>(form)];
}

std::optional<PluralForm> pluralFormNamed(std::string_view name)
{
    for (std::size_t i = 0; i < formNames.size(); ++i) {
        if (formNames[i] == name)
            return static_cast<PluralForm>(i);
    }
    return std::nullopt;
}

std::span<const PluralForm> pluralFormsOf(std::string_view languageCode)
{
    const LanguageRule* rule = ruleOf(languageCode);
    return rule ? rule->forms : std::span<const PluralForm>(onlyOther);
}

PluralForm pluralFormOf(std::string_view languageCode, std::string_view number)
{
    const LanguageRule* rule = ruleOf(languageCode);
    const std::optional<Operands> operands = operandsOf(number);
    return rule && operands ? rule->formOf(*operands) : other;
}

} // namespace tallyline
