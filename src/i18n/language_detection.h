#pragma once

// Choosing the start-up language from the system's preferred locales.

#include <QString>
#include <QStringList>

namespace tallyline {

// The first preferred locale whose language is one of the supported ones, in the
// order given; "en" when none is. Each entry is canonicalised the way QLocale does it,
// so the deprecated codes "in" and "iw" count as "id" and "he", and "C" matches nothing.
QString detectSystemLanguage(const QStringList& preferredLocales);

// The same over the system's own list (QLocale::uiLanguages of the system locale).
QString detectSystemLanguage();

// The system's preferred locales in the order the platform reports them.
QStringList systemPreferredLocales();

} // namespace tallyline
