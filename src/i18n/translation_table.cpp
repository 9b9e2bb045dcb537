#include "i18n/translation_table.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tallyline {

std::optional<TranslationTable> parseTranslationTable(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    TranslationTable table;
    const QJsonObject members = document.object();
    for (auto member = members.begin(); member != members.end(); ++member) {
        const bool usable = member.value().isString() && !member.value().toString().isEmpty();
        if (usable)
            table.insert(member.key(), member.value().toString());
    }
    return table;
}

} // namespace tallyline
