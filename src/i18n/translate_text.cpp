/*
 * Resolves an English text against a language's translation table and fills its "{name}"
 * placeholders. translateWith tries the exact entry, then the text with its first number turned
 * into "{n}", and last the English text itself. TranslationValue writes numbers without the
 * locale, so pluralFormOf reads the same digits the reader sees.
 */
#include "i18n/translate_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tallyline {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Example: 2.5 gives "2.5" and 0.1 gives "0.1", never a locale form such as "2,5".
QString plainDecimal(double number)
{
    // QString::number keeps six significant digits by default; the shortest form of
    // std::to_chars writes every digit the value needs and never looks at the locale.
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

} // namespace

TranslationValue::TranslationValue(QString name, QString value)
    : name(std::move(name))
    , value(std::move(value))
{ }

TranslationValue::TranslationValue(QString name, const char* value)
    : TranslationValue(std::move(name), QString::fromUtf8(value))
{ }

TranslationValue::TranslationValue(QString name, double number)
    : TranslationValue(std::move(name), plainDecimal(number))
{ }

// Example: "3 entries have no rate" gives key "{n} entries have no rate" and number "3"; "Total
// 1,234.50 h" gives "Total {n} h" and "1,234.50". The run must start with a digit, so a leading
// "." stays in the key.
std::optional<NumberTemplate> numberTemplateOf(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && !isAsciiDigit(text[start]))
        ++start;
    if (start == text.size())
        return std::nullopt;

    qsizetype end = start + 1;
    while (end < text.size() && (isAsciiDigit(text[end]) || text[end] == u',' || text[end] == u'.'))
        ++end;

    QString key = text.left(start).toString();
    key += u"{n}";
    key += text.mid(end);
    return NumberTemplate{.key = std::move(key), .number = text.mid(start, end - start).toString()};
}

QString fillPlaceholders(QString text, const TranslationValues& values)
{
    // Each value replaces every occurrence of its marker before the next runs: a="{b}" then b="x"
    // turn "{a}" into "x".
    for (const TranslationValue& value : values)
        text.replace(u'{' + value.name + u'}', value.value);
    return text;
}

QString translateWith(const TranslationTable& table, const QString& language, const QString& text,
    const TranslationValues& values, const QString& englishOne)
{
    // The count is the first value named "n"; its written digits pick the plural form.
    const auto count
        = std::find_if(values.begin(), values.end(), [](const TranslationValue& value) { return value.name == u"n"; });
    const auto formOf = [&](const QString& code, const QString& number) {
        return pluralFormOf(code.toStdString(), number.toStdString());
    };
    const auto entry = table.constFind(text);
    if (entry != table.cend()) {
        const PluralForm form = count == values.end() ? PluralForm::other : formOf(language, count->value);
        return fillPlaceholders(entry->textOf(form), values);
    }

    // A count built into a text (a finding's detail, say) is matched by one entry
    // written with "{n}". Only without values: a text with placeholders carries its
    // numbers in them.
    const bool tryNumberTemplate = values.empty() && !table.isEmpty();
    if (tryNumberTemplate) {
        if (const auto numbered = numberTemplateOf(text)) {
            const auto templated = table.constFind(numbered->key);
            if (templated != table.cend()) {
                // Only "{n}" is filled, with the digits as they stood in the text; no values exist
                // on this path.
                return QString(templated->textOf(formOf(language, numbered->number)))
                    .replace(QStringLiteral("{n}"), numbered->number);
            }
        }
    }
    // English's rule alone picks englishOne: a count of "1" is one, while "1.00" or "2" is other.
    const bool englishIsOne = !englishOne.isEmpty() && count != values.end()
        && formOf(QStringLiteral("en"), count->value) == PluralForm::one;
    return fillPlaceholders(englishIsOne ? englishOne : text, values);
}

} // namespace tallyline
