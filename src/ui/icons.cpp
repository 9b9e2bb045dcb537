/*
 * Draws each glyph as pen strokes on a 24-unit grid, scaled to the requested size, into a
 * transparent pixmap at the given device pixel ratio. glyphPixmap stores results in the global
 * QPixmapCache, keyed by glyph, colour, size and ratio, so repeated requests for the same
 * combination reuse one drawing. If the cache evicts an entry, the glyph is simply drawn again.
 * glyphIcon wraps the pixmap in a QIcon for the normal mode only.
 */
#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace tallyline {

namespace {

// Every glyph is drawn on a 24 × 24 grid, like the usual outlined icon sets.
void drawGlyph(QPainter& p, Glyph glyph, const QColor& color)
{
    // A 2-unit pen with round caps and joins: at size 20 the scale is 20/24, so strokes come out
    // about 1.7 logical pixels wide.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::timer:
        p.drawEllipse(QPointF(12, 13.5), 7.5, 7.5);
        p.drawLine(QPointF(12, 13.5), QPointF(12, 9));
        p.drawLine(QPointF(9.5, 2.5), QPointF(14.5, 2.5));
        p.drawLine(QPointF(18.5, 6.5), QPointF(20, 5));
        break;
    case Glyph::play: {
        QPainterPath path;
        path.moveTo(8, 5);
        path.lineTo(19, 12);
        path.lineTo(8, 19);
        path.closeSubpath();
        // Filled shape: the brush is set here and for the dots of more, and drawGlyph resets it to
        // NoBrush at the start of every call.
        p.setBrush(color);
        p.drawPath(path);
        break;
    }
    case Glyph::upload:
        p.drawLine(QPointF(12, 15), QPointF(12, 4));
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
        break;
    case Glyph::download:
        p.drawLine(QPointF(12, 4), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
        p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
        break;
    case Glyph::swap:
        p.drawLine(QPointF(4, 8), QPointF(19, 8));
        p.drawPolyline(QPolygonF({QPointF(15, 4), QPointF(19, 8), QPointF(15, 12)}));
        p.drawLine(QPointF(20, 16), QPointF(5, 16));
        p.drawPolyline(QPolygonF({QPointF(9, 12), QPointF(5, 16), QPointF(9, 20)}));
        break;
    case Glyph::restart: {
        // drawArc takes sixteenths of a degree. Starting at 100° and sweeping 290°
        // counter-clockwise ends at 30°, which leaves a 70° gap at the upper right.
        p.drawArc(QRectF(4.5, 4.5, 15, 15), 100 * 16, 290 * 16);
        const double a = 100.0 * M_PI / 180.0;
        // The arrowhead sits at the arc's start point. With radius 7.5 at 100°, and y subtracted
        // because screen y grows downward, that point is about (10.7, 4.6).
        const QPointF end(12 + 7.5 * std::cos(a), 12 - 7.5 * std::sin(a));
        p.drawPolyline(QPolygonF({end + QPointF(-1, -4), end, end + QPointF(4, 1)}));
        break;
    }
    case Glyph::print:
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(7, 3.5), QPointF(17, 3.5), QPointF(17, 9)}));
        p.drawRoundedRect(QRectF(3.5, 9, 17, 8), 2, 2);
        p.drawRect(QRectF(7, 14, 10, 6.5));
        break;
    case Glyph::search:
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        break;
    case Glyph::error:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        // With the round-cap pen, drawPoint paints a dot as wide as the pen.
        p.drawPoint(QPointF(12, 16.5));
        break;
    case Glyph::warning: {
        QPainterPath path;
        path.moveTo(12, 3.5);
        path.lineTo(21, 19.5);
        path.lineTo(3, 19.5);
        path.closeSubpath();
        p.drawPath(path);
        p.drawLine(QPointF(12, 9.5), QPointF(12, 13.5));
        p.drawPoint(QPointF(12, 16.5));
        break;
    }
    case Glyph::check:
        // Wider pen for the tick; the change affects only this painter, which is created afresh
        // for each pixmap.
        pen.setWidthF(2.6);
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(5.5, 12.5), QPointF(10, 17), QPointF(18.5, 7.5)}));
        break;
    case Glyph::more:
        p.setBrush(color);
        // Filled discs without an outline, three along the vertical centre line.
        p.setPen(Qt::NoPen);
        for (const double y : {5.5, 12.0, 18.5})
            p.drawEllipse(QPointF(12, y), 1.9, 1.9);
        break;
    case Glyph::back:
        p.drawLine(QPointF(19, 12), QPointF(5, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    }
}

} // namespace

QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio)
{
    // Every column of the mapping and every finding draws the same few: each is drawn
    // once and shared after that.
    const QString key = QStringLiteral("tallyline-glyph-%1-%2-%3-%4")
                            .arg(int(glyph))
                            .arg(quint64(color.rgba64()), 0, 16)
                            .arg(size)
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    // The backing store is size × ratio device pixels; for example, 22 at ratio 2 gives 44 × 44,
    // which reports as 22 logical pixels.
    pixmap = QPixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    {
        // The painter is scoped so it finishes before the pixmap is cached and returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Maps the 24-unit grid onto size pixels; at size 22 one unit is about 0.92 pixels.
        painter.scale(size / 24.0, size / 24.0);
        drawGlyph(painter, glyph, color);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon glyphIcon(Glyph glyph, const QColor& color, int size)
{
    QIcon icon;
    // Only the Normal pixmap is supplied; QIcon derives the other modes, such as the disabled
    // look, from it.
    icon.addPixmap(glyphPixmap(glyph, color, size), QIcon::Normal);
    return icon;
}

} // namespace tallyline
