#pragma once

// The application's asset folder, read as text by path ("assets/l10n/de.json").

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QString>

#include <optional>

namespace tallyline {

class AssetBundle {
public:
    virtual ~AssetBundle() = default;

    // The asset's bytes, or nothing when it is missing or cannot be read.
    virtual std::optional<QByteArray> read(const QString& path) = 0;
};

// Assets as files below one folder. A text that was read once is kept for the run,
// so choosing a language again does not touch the disk.
class DirectoryAssetBundle final : public AssetBundle {
public:
    explicit DirectoryAssetBundle(QDir root);

    std::optional<QByteArray> read(const QString& path) override;

private:
    QDir root_;
    QHash<QString, QByteArray> cache_;
};

} // namespace tallyline
