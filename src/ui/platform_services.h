#pragma once

// The real platform pieces the app hands to the screens.

#include "ui/screen_services.h"
#include "ui/theme.h"

namespace tallyline {

class PlatformOpenFileDialog final : public OpenFileDialog {
public:
    std::optional<QString> choose(QWidget* parent, const QStringList& extensions) override;
};

// The platform's light or dark setting: Qt's colour scheme where it has one (6.5 and
// later), otherwise whether the platform's palette has dark windows and light text.
ColorScheme platformColorScheme();

// Loads the .ttf files of `fontsFolder` and makes Public Sans the application font
// when the family is there afterwards (or was installed already); otherwise the
// toolkit's default stays, quietly.
void useBrandFont(const QString& fontsFolder);

} // namespace tallyline
