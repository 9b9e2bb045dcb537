#include "i18n/asset_bundle.h"

#include <QFile>

namespace tallyline {

DirectoryAssetBundle::DirectoryAssetBundle(QDir root)
    : root_(std::move(root))
{ }

std::optional<QByteArray> DirectoryAssetBundle::read(const QString& path)
{
    const auto cached = cache_.constFind(path);
    if (cached != cache_.cend())
        return *cached;

    QFile file(root_.filePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Only what was read whole is kept, so a file that appears later is still found.
    cache_.insert(path, bytes);
    return bytes;
}

} // namespace tallyline
