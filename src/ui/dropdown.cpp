#include "ui/dropdown.h"

#include "ui/widget_helpers.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtMath>

#include <algorithm>

namespace tallyline {

Dropdown::Dropdown(QWidget* parent)
    : QComboBox(parent)
{
    // The default, WheelFocus, would let the wheel take the focus on its way past.
    setFocusPolicy(Qt::StrongFocus);
}

void Dropdown::sizeForCharacters(int characters)
{
    sizedCharacters_ = characters;
    sizedHint_ = QSize();
    updateGeometry();
}

QSize Dropdown::sizeHint() const
{
    return sizedCharacters_ > 0 ? sizeForCharacters() : QComboBox::sizeHint();
}

QSize Dropdown::minimumSizeHint() const
{
    return sizedCharacters_ > 0 ? sizeForCharacters() : QComboBox::minimumSizeHint();
}

QSize Dropdown::sizeForCharacters() const
{
    if (sizedHint_.isValid())
        return sizedHint_;
    // The steps of QComboBox's own size hint under that policy: room for the characters
    // and an icon, a line of text or the icon high, then the style's frame and arrow.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize contents(sizedCharacters_ * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
        std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2);
    if (!placeholderText().isEmpty())
        contents.setWidth(std::max(contents.width(), metrics.boundingRect(placeholderText()).width()));
    contents.setHeight(std::max(contents.height(), icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    sizedHint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    return sizedHint_;
}

void Dropdown::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        sizedHint_ = QSize();
    QComboBox::changeEvent(event);
}

void Dropdown::wheelEvent(QWheelEvent* event)
{
    // Ignored, the event goes on to the parents and so to the scroll area. An open list
    // is a window of its own and takes the wheel before this one sees it.
    event->ignore();
}

Dropdown* addCaptionedDropdown(QWidget* card, QVBoxLayout* column, const char* objectName, const QString& label)
{
    auto* caption = makeLabel(label, "fieldLabel", card);
    column->addWidget(caption);
    auto* dropdown = new Dropdown(card);
    dropdown->setObjectName(QString::fromLatin1(objectName));
    dropdown->setAccessibleName(label);
    caption->setBuddy(dropdown);
    column->addWidget(dropdown);
    column->addSpacing(8);
    return dropdown;
}

} // namespace tallyline
