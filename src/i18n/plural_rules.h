#pragma once

// The CLDR plural rules (cardinal) of the 17 languages: which form of a counted text a
// number takes. A table of the rules rather than ICU's PluralRules, so every build (the
// command-line tool, the Windows host) picks the same forms whatever ICU it finds, and the
// Qt-free analysis can choose its English forms. No Qt.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tallyline {

// CLDR's plural categories, in CLDR's order; every language has `other`.
enum class PluralForm : std::uint8_t { zero, one, two, few, many, other };
inline constexpr std::size_t pluralFormCount = 6;

// The category's name as the translation files write it: "zero", "one", "two", "few",
// "many", "other".
std::string_view pluralFormName(PluralForm form);
std::optional<PluralForm> pluralFormNamed(std::string_view name);

// The forms the language's rule can give, in CLDR's order (English: one, other; Arabic:
// all six; Japanese: other). A code without a rule of its own has only `other`.
std::span<const PluralForm> pluralFormsOf(std::string_view languageCode);

// The form of a number written in plain decimal ("1", "21", "2.50", an optional "-"),
// as it is shown: "1" is one in English, "1.00" is other, as CLDR's visible fraction
// digits decide. Grouping commas are skipped; a text that is no such number is other.
PluralForm pluralFormOf(std::string_view languageCode, std::string_view number);

} // namespace tallyline
