#pragma once

// Bringing a user's file in: from the open dialog or dropped on the window, refused
// before reading when the file system reports more than the user-file limit.

#include "ui/screen_services.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace tallyline {

// The pick-time size error; its message is the one the intake gives for the same limit.
class FileTooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const QStringList tableFileExtensions{"csv", "tsv", "txt", "xlsx"};

// Throws FileTooLargeError when the file system reports the file at `path` as longer
// than 20971520 bytes; a length it cannot tell passes, and the intake checks the bytes.
void refuseOversizedFile(const QString& path);

// What the file card and a drop on the window do with a chosen path: the size check
// here, then the load, read and all, on a worker without waiting for it; or the size
// message as a notice while `anchor` is shown.
class Workspace;
void bringInFile(Workspace& workspace, const std::string& inputId, const std::optional<QString>& path, QWidget* anchor,
    TransientNotice& notice);

} // namespace tallyline
