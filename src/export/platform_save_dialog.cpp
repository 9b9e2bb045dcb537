/*
 * Supplies the real save dialog and clock. The dialog opens in the Documents folder with the
 * suggested name, then writes the bytes through storeFile.
 */
#include "export/platform_save_dialog.h"

#include "export/save_export.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace tallyline {

SaveOutcome PlatformSaveFileDialog::save(QWidget* parent, const QString& suggestedName, const QByteArray& bytes)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggestedName));
    // An empty path means the user cancelled; the default SaveOutcome is cancelled with an empty
    // path.
    if (path.isEmpty())
        return {};
    return storeFile(path, bytes);
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

} // namespace tallyline
