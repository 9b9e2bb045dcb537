/*
 * Tests DirectoryAssetBundle against a temporary folder: read takes a path relative to the QDir
 * the bundle was built with and returns the file's bytes, or nullopt when there is no file. Bytes
 * once read are kept for the bundle's lifetime, while a miss is not kept, so a file created after
 * a failed read is found on the next one.
 */
#include "i18n/asset_bundle.h"

#include <QFile>
#include <QTemporaryDir>

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace tallyline;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile closes when it goes out of scope, so the bytes are on disk before the next read.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(DirectoryAssetBundle, ReadsBelowItsRootAndKeepsWhatItRead)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("assets/l10n"));
    writeFile(root.filePath("assets/l10n/de.json"), R"({"Later": "Später"})");

    DirectoryAssetBundle assets{QDir(root.path())};
    EXPECT_EQ(assets.read("assets/l10n/de.json"), QByteArray(R"({"Later": "Später"})"));

    // Read once, kept for the run: a later change on disk is not seen.
    writeFile(root.filePath("assets/l10n/de.json"), "changed");
    EXPECT_EQ(assets.read("assets/l10n/de.json"), QByteArray(R"({"Later": "Später"})"));
}

TEST(DirectoryAssetBundle, AMissingFileIsNothingUntilItAppears)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("assets/l10n"));
    DirectoryAssetBundle assets{QDir(root.path())};
    EXPECT_EQ(assets.read("assets/l10n/fr.json"), std::nullopt);

    writeFile(root.filePath("assets/l10n/fr.json"), "{}");
    EXPECT_EQ(assets.read("assets/l10n/fr.json"), QByteArray("{}"));
}
