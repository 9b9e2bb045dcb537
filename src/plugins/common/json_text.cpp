#include "plugins/common/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tallyline::plugins {

QByteArray jsonText(const QJsonValue& value)
{
    // Wrapped in an array and unwrapped again: the document writes the value with its
    // full escaping, and the brackets are the first and last characters.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

std::optional<QJsonObject> argumentObject(const char* argumentsJson)
{
    if (argumentsJson == nullptr)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(argumentsJson), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

} // namespace tallyline::plugins
