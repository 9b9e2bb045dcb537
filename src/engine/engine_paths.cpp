#include "engine/engine_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace tallyline::engine {

QString executableFolder()
{
    // Read from the process itself (/proc/self/exe on Linux), not from argv[0].
    return QCoreApplication::applicationDirPath();
}

QString resolveBesideExecutable(const QString& executableFolder, const char* relativePath)
{
    const QString path = QDir::fromNativeSeparators(QString::fromUtf8(relativePath));
    return QDir::cleanPath(QDir(executableFolder).filePath(path));
}

} // namespace tallyline::engine
