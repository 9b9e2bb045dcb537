#include "ui/pick_table_file.h"

#include "table_input/file_intake.h"
#include "workspace/workspace.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace tallyline {

std::optional<PickedFile> readTableFile(const QString& path)
{
    const QFileInfo info(path);
    const bool lengthKnown = info.exists();
    if (lengthKnown && static_cast<std::size_t>(info.size()) > userFileMaxBytes)
        throw FileTooLargeError(fileTooLargeMessage(userFileMaxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PickedFile{.name = info.fileName(), .bytes = file.readAll()};
}

std::optional<PickedFile> pickTableFile(OpenFileDialog& dialog, QWidget* parent)
{
    const std::optional<QString> path = dialog.choose(parent, tableFileExtensions);
    if (!path)
        return std::nullopt;
    return readTableFile(*path);
}

void bringInFile(Workspace& workspace, const std::string& inputId, const std::optional<QString>& path,
    QWidget* anchor, TransientNotice& notice)
{
    if (!path)
        return;
    const QPointer<QWidget> watched(anchor);
    try {
        const std::optional<PickedFile> file = readTableFile(*path);
        if (!file)
            return;
        // The outcome reaches the screens through the workspace's notification.
        workspace.loadFile(inputId, file->bytes.toStdString(), file->name.toStdString());
    } catch (const FileTooLargeError& error) {
        if (watched && watched->isVisible())
            notice.show(watched, QString::fromStdString(error.what()), noticeDuration);
    }
}

} // namespace tallyline
