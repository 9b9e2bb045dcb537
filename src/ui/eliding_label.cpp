/*
 * Draws its plain text on one line within the width the layout grants, shrinking the font first in
 * shrink mode and cutting the rest with an ellipsis; text() keeps the whole string.
 */
#include "ui/eliding_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace tallyline {

ElidingLabel::ElidingLabel(const QString& text, QWidget* parent, Overflow overflow)
    : QLabel(text, parent)
    , overflow_(overflow)
{
    setTextFormat(Qt::PlainText);
    // Ignored width lets layouts squeeze it below its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidingLabel::minimumSizeHint() const
{
    return {16, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect room = contentsRect();
    QFont font = this->font();
    QString shown = text();
    if (overflow_ == Overflow::shrink) {
        // Down to half size; past that the ellipsis is the kinder cut.
        for (qreal size = font.pointSizeF();
             size > this->font().pointSizeF() / 2 && QFontMetricsF(font).horizontalAdvance(shown) > room.width();
             size -= 0.5)
            font.setPointSizeF(size - 0.5);
        painter.setFont(font);
    }
    shown = QFontMetrics(font).elidedText(shown, Qt::ElideRight, room.width());
    QStyleOption option;
    option.initFrom(this);
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, room, int(align), option.palette, isEnabled(), shown, foregroundRole());
}

} // namespace tallyline
