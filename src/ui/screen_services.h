#pragma once

// The platform pieces the screens reach, handed down from the shell: the real ones in
// the app, doubles in the tests.

#include "export/export_seams.h"
#include "export/save_export.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tallyline {

class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;

    // The path of the one file the user chose among files with one of `extensions`
    // (without dots, in the order offered), or nothing on cancel.
    virtual std::optional<QString> choose(QWidget* parent, const QStringList& extensions) = 0;
};

struct ScreenServices {
    OpenFileDialog& openDialog;
    SaveFileDialog& saveDialog;
    TransientNotice& notice;
    Clock& clock;

    ExportServices exportServices() const { return {.saveDialog = saveDialog, .notice = notice}; }
};

} // namespace tallyline
