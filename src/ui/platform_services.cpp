/*
 * Supplies the platform-backed open dialog, the light-or-dark detection and the application font
 * setup. Colour scheme detection tries Qt's own setting, then the desktop portal's preference,
 * then the startup palette.
 */
#include "ui/platform_services.h"

#include "ui/portal_color_scheme.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleHints>

namespace tallyline {

std::optional<QString> PlatformOpenFileDialog::choose(QWidget* parent, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // The label is fixed whatever `extensions` holds. For example, csv and tsv give "CSV, TSV,
    // TXT, XLSX (*.csv *.tsv)".
    const QString filter = QStringLiteral("CSV, TSV, TXT, XLSX (%1)").arg(patterns.join(QLatin1Char(' ')));
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    // A cancelled dialog returns an empty path, which is reported as no choice.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

ColorScheme platformColorScheme()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
    // When Qt reports Unknown, the check falls through to the portal and then to the palette.
    if (scheme != Qt::ColorScheme::Unknown)
        return scheme == Qt::ColorScheme::Dark ? ColorScheme::dark : ColorScheme::light;
#endif
    // The desktop's stated preference first; then the platform theme's palette.
    if (const std::optional<ColorScheme> preferred = PortalColorScheme::session().preference())
        return *preferred;
    // Read once, before our own palette replaces the platform's.
    static const QPalette platformPalette = QGuiApplication::palette();
    const bool darkWindows
        = platformPalette.color(QPalette::Window).lightness() < platformPalette.color(QPalette::WindowText).lightness();
    return darkWindows ? ColorScheme::dark : ColorScheme::light;
}

void useBrandFont(const QString& fontsFolder)
{
    const QDir folder(fontsFolder);
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
    QFont font = QApplication::font();
    if (QFontDatabase::families().contains(QStringLiteral("Public Sans")))
        font.setFamily(QStringLiteral("Public Sans"));
    // This size applies whether or not Public Sans was found.
    font.setPointSizeF(10.5);
    QApplication::setFont(font);
}

} // namespace tallyline
