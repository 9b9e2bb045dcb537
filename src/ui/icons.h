#pragma once

// The screens' glyphs, drawn as strokes so that they need no icon font and no image
// files, and take any colour the theme asks for.

#include <QColor>
#include <QIcon>

namespace tallyline {

enum class Glyph { timer, play, upload, swap, restart, print, download, search, error, warning, check, more, back };

QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 20);
QPixmap glyphPixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio = 2.0);

} // namespace tallyline
