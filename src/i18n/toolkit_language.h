#pragma once

// Handing a language to Qt itself: the default locale, the writing direction and Qt's
// own texts (standard dialog buttons, the context menu of a text box).

#include "i18n/language.h"

class QTranslator;

namespace tallyline {

// Lays the application out right to left for Arabic and Urdu, makes the language's
// locale the default, and puts Qt's translation for it into `translator`, installed in
// the application. Qt ships no translation for some of the languages (bn, hi, id, sw,
// ur, vi); their Qt texts stay English. Needs a QGuiApplication.
void applyToolkitLanguage(const Language& language, QTranslator& translator);

} // namespace tallyline
