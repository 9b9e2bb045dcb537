#include "ui/dropdown.h"

#include "ui/widget_helpers.h"

#include <QAbstractItemModel>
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
    sizing_ = Sizing::characters;
    sizedCharacters_ = characters;
    sizedHint_ = QSize();
    updateGeometry();
}

void Dropdown::sizeForEntries()
{
    sizing_ = Sizing::entries;
    sizedHint_ = QSize();
    const auto entriesChanged = [this] {
        sizedHint_ = QSize();
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, entriesChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, entriesChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, entriesChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, entriesChanged);
    updateGeometry();
}

QSize Dropdown::sizeHint() const
{
    return sizing_ == Sizing::qt ? QComboBox::sizeHint() : sizedHint();
}

QSize Dropdown::minimumSizeHint() const
{
    return sizing_ == Sizing::qt ? QComboBox::minimumSizeHint() : sizedHint();
}

QSize Dropdown::sizedHint() const
{
    if (sizedHint_.isValid())
        return sizedHint_;
    // The steps of QComboBox's own size hint under either policy: room for the
    // characters and an icon, or for the widest entry, with the icon where an entry has
    // one; a line of text high, or the icon; then the style's frame and arrow.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    bool withIcon = sizing_ == Sizing::characters;
    int width = 0;
    if (sizing_ == Sizing::characters) {
        width = sizedCharacters_ * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4;
    } else if (count() == 0) {
        width = 7 * metrics.horizontalAdvance(QLatin1Char('x'));
    } else {
        for (int i = 0; i < count(); ++i) {
            const bool hasIcon = !itemIcon(i).isNull();
            withIcon = withIcon || hasIcon;
            width = std::max(width, metrics.boundingRect(itemText(i)).width() + (hasIcon ? icon.width() + 4 : 0));
        }
    }
    if (!placeholderText().isEmpty())
        width = std::max(width, metrics.boundingRect(placeholderText()).width());
    int height = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
    if (withIcon)
        height = std::max(height, icon.height() + 2);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    sizedHint_ = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(width, height), this);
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
