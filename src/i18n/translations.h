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
// A text with a count: the form "{n}" takes, in English too.
QString translate(const CountedText& text, const TranslationValues& values);

// A file name, cell or header text to put into a translated sentence, kept in its own
// direction: in a right-to-left sentence "2026-11 (2).csv" or "2026-11-02" would
// otherwise be reordered into something that reads differently.
QString isolated(const QString& text);

QString currentLanguage();
void loadLanguage(const QString& code);
void setLanguage(const QString& code);
void initTranslations(std::function<void()> ready);

} // namespace tallyline
