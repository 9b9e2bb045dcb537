#pragma once

// One language's table: English source text to translated text.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tallyline {

using TranslationTable = QHash<QString, QString>;

// Reads a translation file: a UTF-8 JSON object whose members map source texts to
// translations. Members whose value is not a text of at least one character are left
// out, so those texts stay English. Nothing when the text is not JSON or its top level
// is not an object.
std::optional<TranslationTable> parseTranslationTable(const QByteArray& json);

} // namespace tallyline
