/*
 * Checks the size the file system reports for a chosen file, then hands the path to the workspace
 * to load; an oversized file becomes a short notice instead.
 */
#include "ui/pick_table_file.h"

#include "qt_support/qt_text.h"
#include "table_input/file_intake.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace tallyline {

void refuseOversizedFile(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist has no length to check, so it passes here.
    const bool lengthKnown = info.exists();
    if (lengthKnown && static_cast<std::size_t>(info.size()) > userFileMaxBytes)
        throw FileTooLargeError(fileTooLargeMessage(userFileMaxBytes));
}

void bringInFile(Workspace& workspace, const std::string& inputId, const std::optional<QString>& path, QWidget* anchor,
    TransientNotice& notice)
{
    if (!path)
        return;
    // The QPointer is null for a missing or deleted anchor, and the notice needs a live, visible
    // one.
    const QPointer<QWidget> watched(anchor);
    try {
        refuseOversizedFile(*path);
    } catch (const FileTooLargeError& error) {
        if (watched && watched->isVisible())
            notice.show(watched, toQString(error.what()), noticeDuration);
        return;
    }
    // The outcome reaches the screens through the workspace's notification.
    workspace.loadFileAt(inputId, QFile::encodeName(*path).toStdString(), QFileInfo(*path).fileName().toStdString());
}

} // namespace tallyline
