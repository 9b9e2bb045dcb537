#pragma once

// JSON texts as the message channels carry them: any value at the top level, not only
// the objects and arrays QJsonDocument wraps.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace tallyline::plugins {

// Compact JSON text of any value ("null", "\"ar\"", "true", "{...}").
QByteArray jsonText(const QJsonValue& value);

// The arguments of a call when they are a JSON object; nothing for any other text.
std::optional<QJsonObject> argumentObject(const char* argumentsJson);

} // namespace tallyline::plugins
