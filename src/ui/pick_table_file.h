#pragma once

// Bringing a user's file in: from the open dialog or dropped on the window, refused
// before reading when the file system reports more than the user-file limit.

#include "ui/screen_services.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>
#include <string>

namespace tallyline {

struct PickedFile {
    QString name;
    QByteArray bytes;
};

// The pick-time size error; its message is the one the intake gives for the same limit.
class FileTooLargeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const QStringList tableFileExtensions{"csv", "tsv", "txt", "xlsx"};

// The file at `path`: name (last path component) and whole contents. Throws
// FileTooLargeError when its length is above 20971520 bytes, without reading it; a
// length the file system cannot tell skips that check. Nothing when it cannot be read.
std::optional<PickedFile> readTableFile(const QString& path);

// The open dialog, then readTableFile; nothing when the user cancels.
std::optional<PickedFile> pickTableFile(OpenFileDialog& dialog, QWidget* parent);

// What the file card and a drop on the window do with a chosen path: start the load
// without waiting for it, or show the size message as a notice while `anchor` is shown.
class Workspace;
void bringInFile(Workspace& workspace, const std::string& inputId, const std::optional<QString>& path,
    QWidget* anchor, TransientNotice& notice);

} // namespace tallyline
