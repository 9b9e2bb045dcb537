/*
 * Tests the fixed list of supported languages and the two lookups built on it. languageOrEnglish
 * matches a code exactly and falls back to the English entry; detectSystemLanguage walks locale
 * names in order and returns the first whose language part is supported, reading the old
 * Indonesian code "in" as "id".
 */
#include "i18n/language.h"
#include "i18n/language_detection.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tallyline;

TEST(Languages, AreTheSeventeenInMenuOrder)
{
    // Each entry is a code, the name in that language and a flag set for exactly ar and ur, the
    // two the widget tests expect laid out right to left. Whole vectors are compared, so order
    // counts; the menu tests pick Arabic at index 1 and Japanese at index 8.
    const std::vector<Language> expected = {
        {"en", "English", false},
        {"ar", QString::fromUtf8("العربية"), true},
        {"bn", QString::fromUtf8("বাংলা"), false},
        {"de", "Deutsch", false},
        {"es", QString::fromUtf8("Español"), false},
        {"fr", QString::fromUtf8("Français"), false},
        {"hi", QString::fromUtf8("हिन्दी"), false},
        {"id", "Bahasa Indonesia", false},
        {"ja", QString::fromUtf8("日本語"), false},
        {"ko", QString::fromUtf8("한국어"), false},
        {"pt", QString::fromUtf8("Português"), false},
        {"ru", QString::fromUtf8("Русский"), false},
        {"sw", "Kiswahili", false},
        {"tr", QString::fromUtf8("Türkçe"), false},
        {"ur", QString::fromUtf8("اردو"), true},
        {"vi", QString::fromUtf8("Tiếng Việt"), false},
        {"zh", QString::fromUtf8("中文"), false},
    };
    const auto languages = supportedLanguages();
    EXPECT_EQ(std::vector<Language>(languages.begin(), languages.end()), expected);
}

TEST(Languages, ACodeThatIsNotSupportedGivesEnglish)
{
    struct Case {
        const char* name;
        QString code;
        QString found;
    };
    // Matching is exact: "DE" and "de_DE" give English, as does "he", which is not in the list.
    const Case cases[] = {
        {"supported", "ja", "ja"},
        {"right to left", "ur", "ur"},
        {"unsupported", "xx", "en"},
        {"empty", "", "en"},
        {"case matters", "DE", "en"},
        {"a locale name is not a code", "de_DE", "en"},
        {"supported by Qt but not here", "he", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(languageOrEnglish(c.code).code, c.found);
    }
}

TEST(Languages, SystemLanguageIsTheFirstSupportedPreference)
{
    struct Case {
        const char* name;
        QStringList preferred;
        QString detected;
    };
    // The first supported entry wins, not the best one: "en-US" before "de" gives English.
    // Unsupported entries, the old Hebrew "iw" and the C locale are skipped; "ko_KR" shows
    // underscores are read as well.
    const Case cases[] = {
        {"deprecated Indonesian code", {"in-ID", "id-Latn-ID", "id-ID", "id"}, "id"},
        {"deprecated code alone", {"in"}, "id"},
        {"Swiss German before Japanese", {"de-CH", "de-Latn-CH", "ja", "ja-Jpan-JP"}, "de"},
        {"Hebrew (old code) is not offered, French next", {"iw-IL", "fr-FR"}, "fr"},
        {"script and territory", {"zh-Hant-TW"}, "zh"},
        {"Brazilian Portuguese", {"pt-BR"}, "pt"},
        {"underscore form", {"ko_KR"}, "ko"},
        {"an unknown entry is skipped", {"xx", "sw-KE"}, "sw"},
        {"English wins when it comes first", {"en-US", "de"}, "en"},
        {"the C locale is no preference", {"C"}, "en"},
        {"nothing supported", {"he", "nl-NL"}, "en"},
        {"no preferences", {}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectSystemLanguage(c.preferred), c.detected);
    }
}
