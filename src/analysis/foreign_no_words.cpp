#include "analysis/foreign_no_words.h"

#include "analysis/cell_values.h"
#include "analysis/field_keys.h"

#include "text/unicode_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace tallyline {

namespace {

// Lower-cased as lowerCase does (ASCII letters only), so the capitalised forms of the
// words with other letters are listed as well.
constexpr std::array<std::string_view, 41> noWords = {
    // German, French, Spanish, Portuguese
    "nein",
    "nicht abrechenbar",
    "non",
    "non facturable",
    "no facturable",
    "não",
    "nÃo",
    "nao",
    "não faturável",
    // Dutch, Swedish and Danish, Norwegian, Polish
    "nee",
    "nej",
    "nei",
    "nie",
    // Russian, Ukrainian
    "нет",
    "Нет",
    "НЕТ",
    "ні",
    "Ні",
    "НІ",
    // Japanese, Chinese, Korean
    "いいえ",
    "否",
    "不",
    "아니요",
    "아니오",
    // Turkish, Indonesian, Vietnamese, Swahili
    "hayır",
    "hayir",
    "tidak",
    "không",
    "khÔng",
    "khong",
    // Arabic, Urdu, Hindi, Bengali
    "لا",
    "نہیں",
    "नहीं",
    "না",
    "hapana",
    // Czech and Slovak, Finnish, Italian
    "ne",
    "ei",
    "non fatturabile",
    "non billabile",
    // Written out in English with a space, which the reader counts as billable.
    "non billable",
    "not billable",
};

} // namespace

bool meansNoInAnotherLanguage(std::string_view text)
{
    const std::string lowered = lowerCase(trimText(text));
    return std::find(noWords.begin(), noWords.end(), lowered) != noWords.end();
}

BillableWords billableWordsOf(const FieldValues& fieldValues)
{
    const auto found = fieldValues.find(std::string(field_keys::yesNoAnyLanguage));
    const bool everyLanguage = found != fieldValues.end() && found->second == "yes";
    return everyLanguage ? BillableWords::everyLanguage : BillableWords::english;
}

bool isBillableIn(BillableWords words, std::string_view text)
{
    if (!isBillable(text))
        return false;
    return words == BillableWords::english || !meansNoInAnotherLanguage(text);
}

} // namespace tallyline
