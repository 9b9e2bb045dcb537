#include "export/platform_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace tallyline {

std::optional<QString> PlatformSaveFileDialog::save(QWidget* parent, const QString& suggestedName, const QByteArray& bytes)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(suggestedName));
    if (path.isEmpty())
        return std::nullopt;
    // Written to a temporary file and renamed, so a failed save leaves no half file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::nullopt;
    return path;
}

QDate SystemClock::today() const
{
    return QDate::currentDate();
}

} // namespace tallyline
