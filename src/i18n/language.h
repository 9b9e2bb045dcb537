#pragma once

// The languages the interface can be shown in.

#include <QString>

#include <span>

namespace tallyline {

struct Language {
    QString code; // ISO 639-1; also the name of the translation file
    QString nativeName; // shown in the language menu as it is, never translated
    bool rightToLeft = false;
    bool operator==(const Language&) const = default;
};

// The 17 languages in menu order; English comes first and is the fallback everywhere.
std::span<const Language> supportedLanguages();

// The language with this code, or English for a code that is not supported.
const Language& languageOrEnglish(QStringView code);

} // namespace tallyline
