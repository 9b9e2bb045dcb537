#pragma once

// The lookup behind `translate`: table entry, number template, placeholder filling.

#include "i18n/translation_table.h"

#include <QString>

#include <concepts>
#include <optional>
#include <vector>

namespace tallyline {

// One placeholder value: every "{name}" in the text is replaced by `value`. Numbers are
// written in plain decimal, independent of the locale.
struct TranslationValue {
    QString name;
    QString value;

    TranslationValue(QString name, QString value);
    TranslationValue(QString name, const char* value);
    TranslationValue(QString name, std::integral auto number)
        : TranslationValue(std::move(name), QString::number(number))
    { }
    TranslationValue(QString name, double number);
};

// Placeholder values in the order they are filled.
using TranslationValues = std::vector<TranslationValue>;

// A text with its first run of digits, commas and full stops (the pattern \d[\d,.]*,
// ASCII digits only) replaced by "{n}", and that run.
struct NumberTemplate {
    QString key;
    QString number;
    bool operator==(const NumberTemplate&) const = default;
};

// Nothing when the text holds no ASCII digit.
std::optional<NumberTemplate> numberTemplateOf(QStringView text);

// Replaces the placeholders one value after the other, so a value that holds the
// marker of a later name is filled as well.
QString fillPlaceholders(QString text, const TranslationValues& values);

// The full lookup in the table of `language` (a code of language.h): the table entry for
// the text; else, when no values are given and the table is not empty, the entry for its
// number template with "{n}" put back, the fallback for a text that arrives without a key
// (the analysis's sentences come as keys with their values); else the text itself, or
// `englishOne` where "{n}" is a count that English calls one. Placeholders are then
// filled. An entry with plural forms gives the form that "{n}" (or the template's number)
// takes in the language, "other" without a count. An empty table never matches, so
// English is always the source text with its placeholders filled.
QString translateWith(const TranslationTable& table, const QString& language, const QString& text,
    const TranslationValues& values, const QString& englishOne = {});

} // namespace tallyline
