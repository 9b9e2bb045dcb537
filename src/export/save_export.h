#pragma once

#include "export/export_seams.h"

#include <string_view>

class QWidget;

namespace tallyline {

struct ExportServices {
    SaveFileDialog& saveDialog;
    TransientNotice& notice;
};

// Stores the text as UTF-8 through the save dialog and confirms with `message` for four
// seconds, or says for as long that the file could not be saved, but only while
// `screen` is still shown: a cancelled save, or a screen that went away meanwhile,
// shows nothing.
void saveExport(QWidget* screen, std::string_view suggestedName, std::string_view text, std::string_view message,
    const ExportServices& services);

// Writes `bytes` to `path` through a temporary file renamed into place, so a failed
// save (a read-only folder, a full disk) leaves no half file behind.
SaveOutcome storeFile(const QString& path, const QByteArray& bytes);

// "Could not save FILE." in the active language, naming the file without its folder.
QString saveFailedMessage(const QString& path);

} // namespace tallyline
