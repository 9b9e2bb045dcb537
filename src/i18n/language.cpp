/*
 * Holds a fixed table of the interface's languages, each with its code, its name in its own script
 * and whether it is written right to left, and answers lookups by code. Both public functions read
 * the same static array, so the span from supportedLanguages stays valid for the whole run.
 */
#include "i18n/language.h"

#include <array>

namespace tallyline {

namespace {

const std::array<Language, 17>& languageList()
{
    // The order here is the menu order, which the language menu follows as it iterates; ar and ur
    // are the two right-to-left entries.
    static const std::array<Language, 17> languages = {{
        {QStringLiteral("en"), QStringLiteral("English"), false},
        {QStringLiteral("ar"), QStringLiteral("العربية"), true},
        {QStringLiteral("bn"), QStringLiteral("বাংলা"), false},
        {QStringLiteral("de"), QStringLiteral("Deutsch"), false},
        {QStringLiteral("es"), QStringLiteral("Español"), false},
        {QStringLiteral("fr"), QStringLiteral("Français"), false},
        {QStringLiteral("hi"), QStringLiteral("हिन्दी"), false},
        {QStringLiteral("id"), QStringLiteral("Bahasa Indonesia"), false},
        {QStringLiteral("ja"), QStringLiteral("日本語"), false},
        {QStringLiteral("ko"), QStringLiteral("한국어"), false},
        {QStringLiteral("pt"), QStringLiteral("Português"), false},
        {QStringLiteral("ru"), QStringLiteral("Русский"), false},
        {QStringLiteral("sw"), QStringLiteral("Kiswahili"), false},
        {QStringLiteral("tr"), QStringLiteral("Türkçe"), false},
        {QStringLiteral("ur"), QStringLiteral("اردو"), true},
        {QStringLiteral("vi"), QStringLiteral("Tiếng Việt"), false},
        {QStringLiteral("zh"), QStringLiteral("中文"), false},
    }};
    return languages;
}

} // namespace

std::span<const Language> supportedLanguages()
{
    return languageList();
}

const Language& languageOrEnglish(QStringView code)
{
    for (const Language& language : languageList()) {
        if (language.code == code)
            return language;
    }
    // Any code not in the table, an empty one included, ends here and gets the first entry,
    // English.
    return languageList().front();
}

} // namespace tallyline
