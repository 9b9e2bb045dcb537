/*
 * Free functions that forward each translation and language call to the one process-wide
 * LanguageState, so screens need no handle to it.
 */
#include "i18n/translations.h"

namespace tallyline {

QString translate(const QString& text, const TranslationValues& values)
{
    return LanguageState::global().translate(text, values);
}

QString translate(std::string_view utf8Text, const TranslationValues& values)
{
    return LanguageState::global().translate(utf8Text, values);
}

QString translate(const char* utf8Text, const TranslationValues& values)
{
    // Decoded as UTF-8 and sent through the QString overload, so both lookups use the same key.
    return translate(QString::fromUtf8(utf8Text), values);
}

QString translate(const CountedText& text, const TranslationValues& values)
{
    return LanguageState::global().translate(text, values);
}

// The marks are added without changing the text, so an empty text still yields the two marks.
QString isolated(const QString& text)
{
    // First strong isolate ... pop directional isolate.
    return QChar(0x2068) + text + QChar(0x2069);
}

QString currentLanguage()
{
    return LanguageState::global().currentLanguage();
}

void loadLanguage(const QString& code)
{
    LanguageState::global().loadLanguage(code);
}

void setLanguage(const QString& code)
{
    LanguageState::global().setLanguage(code);
}

void initTranslations(std::function<void()> ready)
{
    LanguageState::global().initTranslations(std::move(ready));
}

} // namespace tallyline
