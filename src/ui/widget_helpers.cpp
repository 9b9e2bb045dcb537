/*
 * Builders the screens share: sentences translated from a keyed result text, labels and cards
 * styled through a "role" property read by the style sheet, and leading-edge alignment that
 * follows the application's layout direction.
 */
#include "ui/widget_helpers.h"

#include "i18n/translations.h"
#include "qt_support/qt_text.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>

namespace tallyline {

QString translatedText(const KeyedText& text, std::string_view english)
{
    // With no key, the English text itself goes through translate.
    if (text.key.empty())
        return translate(english);
    TranslationValues values;
    for (const auto& [name, value] : text.values)
        values.emplace_back(toQString(name), toQString(value));
    // A non-empty englishOne selects the counted form, which passes the singular English along
    // with the key.
    if (!text.englishOne.empty())
        return translate(CountedText{text.key, text.englishOne}, values);
    return translate(text.key, values);
}

void alignLeading(QLabel* label)
{
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // Keeps the vertical alignment bits and replaces only the horizontal ones.
    const Qt::Alignment vertical = label->alignment() & Qt::AlignVertical_Mask;
    // AlignAbsolute makes Left and Right literal, so right-to-left screens get Right explicitly.
    label->setAlignment(Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | vertical);
}

QLabel* makeLabel(const QString& text, const char* role, QWidget* parent, bool wrap)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QString::fromLatin1(role));
    label->setWordWrap(wrap);
    // Plain text, so markup in a translation is shown as written.
    label->setTextFormat(Qt::PlainText);
    alignLeading(label);
    return label;
}

QFrame* makeCard(QWidget* parent, const char* role)
{
    auto* card = new QFrame(parent);
    card->setProperty("role", QString::fromLatin1(role));
    return card;
}

} // namespace tallyline
