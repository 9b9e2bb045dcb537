#pragma once

#include <QColor>
#include <QIcon>

namespace tallyline {

// The translate symbol of the language menu (a CJK-like glyph and a Latin "A"), drawn
// as strokes so that it needs neither an icon font nor a glyph of any installed font.
QIcon translateIcon(const QColor& color);

} // namespace tallyline
