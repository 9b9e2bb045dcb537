#include "i18n/language_detection.h"

#include "i18n/language.h"

#include <QLocale>

#include <algorithm>

namespace tallyline {

QString detectSystemLanguage(const QStringList& preferredLocales)
{
    const auto languages = supportedLanguages();
    for (const QString& entry : preferredLocales) {
        // uiLanguages() keeps raw entries such as "in-ID" as the environment wrote
        // them; QLocale maps the deprecated language codes to their current ones.
        const QString code = QLocale::languageToCode(QLocale(entry).language());
        const bool supported = std::any_of(
            languages.begin(), languages.end(), [&](const Language& language) { return language.code == code; });
        if (supported)
            return code;
    }
    return QStringLiteral("en");
}

QStringList systemPreferredLocales()
{
    return QLocale::system().uiLanguages();
}

QString detectSystemLanguage()
{
    return detectSystemLanguage(systemPreferredLocales());
}

} // namespace tallyline
