#pragma once

// The modal dialog that offers the newer version.

#include <QDialog>
#include <QUrl>

namespace tallyline {

class UpdateDialog final : public QDialog {
    Q_OBJECT

public:
    // "Later" closes it; "Download update" closes it and hands `installer` to the
    // browser without waiting for the outcome. Texts are taken in the current language.
    UpdateDialog(const QString& availableVersion, QUrl installer, QWidget* parent = nullptr);
};

} // namespace tallyline
