/*
 * Reads two marks an export writes beside an entry's time. `isInvoiced` counts any trimmed text as
 * invoiced unless it is empty or a word for "no", either English or one that
 * `meansNoInAnotherLanguage` lists. `currencyOf` returns a trailing three-letter code in capitals,
 * and any other text trimmed as written.
 */
#include "analysis/entry_marks.h"

#include "analysis/foreign_no_words.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <array>

namespace tallyline {

namespace {

bool isCodeLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool isInvoiced(std::string_view text)
{
    static constexpr std::array<std::string_view, 4> englishNo = {"no", "n", "false", "0"};
    const std::string_view trimmed = trimText(text);
    if (trimmed.empty())
        return false;
    const std::string lowered = lowerCase(trimmed);
    if (std::find(englishNo.begin(), englishNo.end(), lowered) != englishNo.end())
        return false;
    return !meansNoInAnotherLanguage(trimmed);
}

std::string currencyOf(std::string_view text)
{
    const std::string_view trimmed = trimText(text);
    constexpr std::size_t codeLength = 3;
    // A code needs three ASCII letters at the end, and a non-letter or nothing before them. "Euro
    // - EUR" gives "EUR", but "Euro" stays "Euro" because the letter 'E' comes before "uro".
    const bool endsInCode = trimmed.size() >= codeLength
        && std::all_of(trimmed.end() - codeLength, trimmed.end(), isCodeLetter)
        && (trimmed.size() == codeLength || !isCodeLetter(trimmed[trimmed.size() - codeLength - 1]));
    if (!endsInCode)
        return std::string(trimmed);
    std::string code(trimmed.substr(trimmed.size() - codeLength));
    std::transform(code.begin(), code.end(), code.begin(), upper);
    return code;
}

} // namespace tallyline
