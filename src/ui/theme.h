#pragma once

// The light and dark themes: the colour roles the screens use, the status colours,
// and how a theme is handed to Qt (Fusion, a palette and one style sheet).

#include "analysis/descriptor_and_result.h"

#include <QColor>
#include <QString>

namespace tallyline {

struct StatusPalette {
    QColor good;
    QColor warn;
    QColor bad;
};

enum class ColorScheme { light, dark };

struct Theme {
    ColorScheme scheme = ColorScheme::light;
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor error;
    QColor surface;
    QColor surfaceVariant;
    QColor onSurface;
    QColor secondaryText;
    QColor outline;
    QColor page;
    StatusPalette status;
};

// The brand blue of the badge and of low severities, the same in both themes.
inline const QColor brandBlue{0x06, 0x81, 0xAE};

Theme lightTheme();
Theme darkTheme();
Theme themeFor(ColorScheme scheme);

// The theme last applied; the light one before any.
const Theme& currentTheme();

// Fusion style, the palette and the style sheet, application-wide.
void applyTheme(const Theme& theme);

QString styleSheetFor(const Theme& theme);

QColor severityColor(const Theme& theme, Severity severity);
QColor toneColor(const Theme& theme, Tone tone);

// `color` with its alpha set to `opacity` (0..1).
QColor withOpacity(QColor color, double opacity);

} // namespace tallyline
