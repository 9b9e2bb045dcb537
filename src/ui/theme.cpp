/*
 * Holds the one applied theme and hands it to Qt. The theme lives in a function-local static that
 * starts as the light theme. applyTheme overwrites it, then sets the Fusion style, a palette built
 * from its colours and one application style sheet. currentTheme returns a reference to that same
 * static, so a held reference sees the new colours after every applyTheme. severityColor and
 * toneColor map result states onto the status colours.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace tallyline {

namespace {

Theme& appliedTheme()
{
    // Built on first use, so currentTheme works before any applyTheme.
    static Theme theme = lightTheme();
    return theme;
}

QPalette paletteFor(const Theme& theme)
{
    QPalette palette;
    // Active and Inactive get the same colour, so a window without focus looks the same as the
    // focused one.
    const auto setBoth = [&](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::Active, role, color);
        palette.setColor(QPalette::Inactive, role, color);
    };
    setBoth(QPalette::Window, theme.page);
    setBoth(QPalette::WindowText, theme.onSurface);
    setBoth(QPalette::Base, theme.surface);
    setBoth(QPalette::AlternateBase, theme.surfaceVariant);
    setBoth(QPalette::Text, theme.onSurface);
    setBoth(QPalette::Button, theme.surface);
    setBoth(QPalette::ButtonText, theme.onSurface);
    setBoth(QPalette::Highlight, theme.primary);
    setBoth(QPalette::HighlightedText, theme.onPrimary);
    // Tooltips swap the colours, dark on light becoming light on dark and the reverse.
    setBoth(QPalette::ToolTipBase, theme.onSurface);
    setBoth(QPalette::ToolTipText, theme.surface);
    setBoth(QPalette::PlaceholderText, theme.secondaryText);
    setBoth(QPalette::Link, theme.primary);
    setBoth(QPalette::Mid, theme.outline);
    setBoth(QPalette::Midlight, theme.surfaceVariant);
    setBoth(QPalette::Light, theme.surface);
    setBoth(QPalette::Dark, theme.outline);
    // The Disabled group overrides only these six roles; disabled text is onSurface at 38% alpha.
    const QColor disabledText = withOpacity(theme.onSurface, 0.38);
    palette.setColor(QPalette::Disabled, QPalette::Window, theme.page);
    palette.setColor(QPalette::Disabled, QPalette::Base, theme.surface);
    palette.setColor(QPalette::Disabled, QPalette::Button, theme.surfaceVariant);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return palette;
}

// A style sheet draws a dropdown's arrow only from an image: each theme's arrow, in its
// secondary text colour, is built into the program (images/make_dropdown_arrows.py).
QString dropDownArrowRule(const Theme& theme)
{
    // Any scheme other than dark takes the light arrow, for example
    // ":/tallyline/dropdown-arrow-light.png".
    const QString name = theme.scheme == ColorScheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
    return QStringLiteral("QComboBox::down-arrow { image: url(:/tallyline/dropdown-arrow-%1.png); "
                          "width: 12px; height: 12px; }")
        .arg(name);
}

} // namespace

Theme lightTheme()
{
    // The light primary has the same components as brandBlue.
    return {
        .scheme = ColorScheme::light,
        .primary = QColor(0x06, 0x81, 0xAE),
        .onPrimary = Qt::white,
        .primaryContainer = QColor(0xC4, 0xE7, 0xFF),
        .onPrimaryContainer = QColor(0x00, 0x1E, 0x2C),
        .error = QColor(0xB4, 0x38, 0x2A),
        .surface = Qt::white,
        .surfaceVariant = QColor(0xEE, 0xF4, 0xF7),
        .onSurface = QColor(0x0D, 0x1D, 0x23),
        .secondaryText = QColor(0x52, 0x63, 0x6B),
        .outline = QColor(0xD5, 0xE1, 0xE7),
        .page = QColor(0xF4, 0xF9, 0xFB),
        .status = {.good = QColor(0x0F, 0x7A, 0x4D), .warn = QColor(0x8A, 0x5A, 0x00), .bad = QColor(0xB4, 0x38, 0x2A)},
    };
}

Theme darkTheme()
{
    return {
        .scheme = ColorScheme::dark,
        .primary = QColor(0x09, 0x9F, 0xD5),
        .onPrimary = QColor(0x00, 0x33, 0x47),
        .primaryContainer = QColor(0x00, 0x4C, 0x69),
        .onPrimaryContainer = QColor(0xC4, 0xE7, 0xFF),
        .error = QColor(0xE5, 0x80, 0x6F),
        .surface = QColor(0x13, 0x20, 0x26),
        .surfaceVariant = QColor(0x1B, 0x2A, 0x31),
        .onSurface = QColor(0xDE, 0xE9, 0xEE),
        .secondaryText = QColor(0x9D, 0xB0, 0xB8),
        .outline = QColor(0x2A, 0x3B, 0x43),
        .page = QColor(0x0B, 0x14, 0x18),
        .status = {.good = QColor(0x4A, 0xDE, 0x9A), .warn = QColor(0xF2, 0xB8, 0x4B), .bad = QColor(0xFF, 0x8A, 0x7A)},
    };
}

Theme themeFor(ColorScheme scheme)
{
    // Any scheme other than dark gives the light theme.
    return scheme == ColorScheme::dark ? darkTheme() : lightTheme();
}

const Theme& currentTheme()
{
    return appliedTheme();
}

void applyTheme(const Theme& theme)
{
    // Stored first, so currentTheme reports the new theme to any code run while Qt takes the
    // style, palette and sheet.
    appliedTheme() = theme;
    // The style is replaced only when it is not already Fusion, which avoids rebuilding the style
    // on each call.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(paletteFor(theme));
    // The arrow rule is appended to styleSheetFor's sheet because a style sheet can draw the
    // dropdown arrow only from an image.
    qApp->setStyleSheet(styleSheetFor(theme) + dropDownArrowRule(theme));
}

QColor severityColor(const Theme& theme, Severity severity)
{
    switch (severity) {
    case Severity::high:
        return theme.status.bad;
    case Severity::medium:
        return theme.status.warn;
    case Severity::low:
        // Low severities use brandBlue in both themes instead of a theme colour.
        return brandBlue;
    case Severity::info:
        return theme.secondaryText;
    }
    // Reached only for a value outside the enumerators.
    return theme.secondaryText;
}

QColor toneColor(const Theme& theme, Tone tone)
{
    switch (tone) {
    case Tone::good:
        return theme.status.good;
    case Tone::warn:
        return theme.status.warn;
    case Tone::bad:
        return theme.status.bad;
    case Tone::neutral:
        return theme.onSurface;
    }
    // Reached only for a value outside the enumerators.
    return theme.onSurface;
}

QColor withOpacity(QColor color, double opacity)
{
    // Only the alpha changes; the colour is kept, and the opacity is narrowed to float.
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

} // namespace tallyline
