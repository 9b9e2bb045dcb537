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
// seconds, but only when the save completed and `screen` is still shown: a cancelled
// or failed save, or a screen that went away meanwhile, shows nothing.
void saveExport(QWidget* screen, std::string_view suggestedName, std::string_view text, std::string_view message,
    const ExportServices& services);

} // namespace tallyline
