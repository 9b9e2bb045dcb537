/*
 * Parses a JSON translation file into a hash from source text to Translation, and picks the text
 * for a plural form at lookup. parseTranslationTable rejects input that is not a JSON object, then
 * hands each member's value to translationOf. That keeps a non-empty string as one text, or passes
 * an object to formsOf. Members that either function returns nothing for are left out of the
 * table.
 */
#include "i18n/translation_table.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tallyline {

namespace {

std::optional<Translation> formsOf(const QJsonObject& object)
{
    std::array<QString, pluralFormCount> forms;
    for (auto member = object.begin(); member != object.end(); ++member) {
        const std::optional<PluralForm> form = pluralFormNamed(member.key().toStdString());
        if (form && member.value().isString())
            forms[static_cast<std::size_t>(*form)] = member.value().toString();
    }
    // Without an "other" text the whole object is dropped, since "other" is the fallback textOf
    // gives every form that lacks its own.
    if (forms[static_cast<std::size_t>(PluralForm::other)].isEmpty())
        return std::nullopt;
    return Translation(std::move(forms));
}

std::optional<Translation> translationOf(const QJsonValue& value)
{
    if (value.isString() && !value.toString().isEmpty())
        return Translation(value.toString());
    if (value.isObject())
        return formsOf(value.toObject());
    return std::nullopt;
}

} // namespace

const QString& Translation::textOf(PluralForm form) const
{
    if (!forms)
        return text;
    const QString& own = (*forms)[static_cast<std::size_t>(form)];
    return own.isEmpty() ? text : own;
}

std::optional<TranslationTable> parseTranslationTable(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;

    TranslationTable table;
    const QJsonObject members = document.object();
    for (auto member = members.begin(); member != members.end(); ++member) {
        if (std::optional<Translation> translation = translationOf(member.value()))
            table.insert(member.key(), std::move(*translation));
    }
    return table;
}

} // namespace tallyline
