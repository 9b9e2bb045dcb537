#pragma once

// One language's table: English source text to translated text.

#include "i18n/plural_rules.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace tallyline {

// A translation: one text, or for a text with a count, a text for each plural form the
// file gives (indexed by PluralForm, empty where it gives none; `other` is always there).
struct Translation {
    QString text;
    std::optional<std::array<QString, pluralFormCount>> forms;

    Translation() = default;
    Translation(QString text)
        : text(std::move(text))
    { }
    explicit Translation(std::array<QString, pluralFormCount> forms)
        : text(forms[static_cast<std::size_t>(PluralForm::other)])
        , forms(std::move(forms))
    { }

    // The text for this form: its own, else `other`'s; the one text without forms.
    const QString& textOf(PluralForm form) const;

    bool operator==(const Translation&) const = default;
};

using TranslationTable = QHash<QString, Translation>;

// Reads a translation file: a UTF-8 JSON object whose members map source texts to
// translations. A translation is a text, or for a text with a count an object from the
// plural forms' names ("one", "few", "other", ...) to texts:
//   "{n} entries": {"one": "{n} запись", "few": "{n} записи", "many": "{n} записей", "other": "{n} записи"}
// Members without a text of at least one character (for an object: for "other") are
// left out, so those texts stay English; so are an object's members that name no form
// or hold no text. Nothing when the text is not JSON or its top level is not an object.
std::optional<TranslationTable> parseTranslationTable(const QByteArray& json);

} // namespace tallyline
