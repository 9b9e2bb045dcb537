#pragma once

// The translation lookup every screen calls with an English source text, and the
// language steps, all on the process-wide LanguageState.

#include "i18n/language_state.h"

#include <string_view>

namespace tallyline {

// The text in the active language with its placeholders filled; the English text
// (placeholders filled) when the language has no entry for it.
QString translate(const QString& text, const TranslationValues& values = {});
QString translate(std::string_view utf8Text, const TranslationValues& values = {});
QString translate(const char* utf8Text, const TranslationValues& values = {});

QString currentLanguage();
void loadLanguage(const QString& code);
void setLanguage(const QString& code);
void initTranslations(std::function<void()> ready);

} // namespace tallyline
