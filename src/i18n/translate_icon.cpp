#include "i18n/translate_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tallyline {

namespace {

// Drawn on a 24 × 24 grid and scaled to the pixmap.
QPainterPath translateStrokes()
{
    QPainterPath path;
    // The ideograph-like mark, top left: a dot, a bar and two crossing sweeps.
    path.moveTo(8, 2.5);
    path.lineTo(8, 4.5);
    path.moveTo(2.5, 5);
    path.lineTo(13.5, 5);
    path.moveTo(11, 5);
    path.cubicTo(10, 9.5, 7, 13, 3, 15);
    path.moveTo(5, 5);
    path.cubicTo(6, 9, 8.5, 11.5, 12, 13);
    // The Latin "A", bottom right.
    path.moveTo(12, 22);
    path.lineTo(16.5, 10.5);
    path.lineTo(21, 22);
    path.moveTo(13.5, 18);
    path.lineTo(19.5, 18);
    return path;
}

QPixmap renderAt(int size, const QColor& color)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(QPen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(translateStrokes());
    return pixmap;
}

} // namespace

QIcon translateIcon(const QColor& color)
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48})
        icon.addPixmap(renderAt(size, color));
    return icon;
}

} // namespace tallyline
