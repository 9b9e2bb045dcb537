// tallydesk itself, started as the user would, in folders laid out like the
// installation: with test doubles of the application and the plug-ins, and without
// a usable application.

#include "desk_process.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

const QString doublesFolder = QStringLiteral(TALLYDESK_STAGE_DIR "/doubles");
const QString missingAppFolder = QStringLiteral(TALLYDESK_STAGE_DIR "/missing_app");
const QString brokenAppFolder = QStringLiteral(TALLYDESK_STAGE_DIR "/broken_app");

TEST(TallydeskProcess, ShowsItsWindowAfterTheFirstFrameStaysUpAndEndsWithZeroOnClose)
{
    // Started from another folder: the data is found beside the program all the same.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    DeskProcess desk(
        doublesFolder, {"--first", QString::fromUtf8("zweites Argument ü")}, elsewhere.path(), offscreenEnvironment());

    const QString shown = desk.waitForLine("shown ");
    ASSERT_FALSE(shown.isEmpty()) << desk.lines().join('\n').toStdString() << desk.standardError().toStdString();
    EXPECT_TRUE(shown.startsWith("shown 10,10 1280x720 ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" title=Tallyline")) << shown.toStdString();
    EXPECT_FALSE(shown.contains(" paints=0 ")) << "shown before a frame was drawn: " << shown.toStdString();

    const QStringList& lines = desk.lines();
    EXPECT_LT(lines.indexOf("painted"), lines.indexOf(shown));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("arguments: --first|zweites Argument ü")));

    // Still up, and its loop answers.
    desk.send("ping");
    EXPECT_EQ(desk.waitForLine("pong"), "pong");
    EXPECT_TRUE(desk.running());

    desk.send("close");
    ASSERT_TRUE(desk.waitForExit());
    EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desk.exitCode(), 0);
}

TEST(TallydeskProcess, RegistersSecureStorageFirstThenTheUrlLauncherAndTheApplicationReachesBoth)
{
    DeskProcess desk(doublesFolder, {}, doublesFolder, offscreenEnvironment());
    ASSERT_FALSE(desk.waitForLine("reply tallyline/url_launcher").isEmpty());
    ASSERT_FALSE(desk.waitForLine("reply tallyline/secure_storage").isEmpty());

    const QStringList& lines = desk.lines();
    const qsizetype storage = lines.indexOf("registered secure storage");
    const qsizetype launcher = lines.indexOf("registered url launcher");
    ASSERT_GE(storage, 0);
    ASSERT_GE(launcher, 0);
    EXPECT_LT(storage, launcher);
    // The application called while it started, before either was registered.
    EXPECT_TRUE(lines.contains("reply tallyline/secure_storage: \"secure storage double\""));
    EXPECT_TRUE(lines.contains("reply tallyline/url_launcher: \"url launcher double\""));
}

TEST(TallydeskProcess, WithoutAUsableApplicationLibraryItSaysSoAndEndsWithOne)
{
    struct Case {
        const char* name;
        QString folder;
        QProcessEnvironment environment;
    };
    QProcessEnvironment noDisplay = offscreenEnvironment();
    noDisplay.remove("QT_QPA_PLATFORM");
    // Named, but no server runs there: Qt would abort on trying to connect.
    QProcessEnvironment deadX11 = noDisplay;
    deadX11.insert("DISPLAY", ":58233");
    QProcessEnvironment deadWayland = noDisplay;
    deadWayland.insert("QT_QPA_PLATFORM", "wayland");
    deadWayland.insert("WAYLAND_DISPLAY", "tallyline-no-compositor");
    const Case cases[] = {
        {"data/app.so missing", missingAppFolder, offscreenEnvironment()},
        {"data/app.so not a library", brokenAppFolder, offscreenEnvironment()},
        // Qt would abort without a display; the host reports it like any other failure.
        {"no display to show a window on", doublesFolder, noDisplay},
        {"a DISPLAY with no X server", doublesFolder, deadX11},
        {"a WAYLAND_DISPLAY with no compositor", doublesFolder, deadWayland},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeskProcess desk(c.folder, {}, c.folder, c.environment);
        ASSERT_TRUE(desk.waitForExit());
        EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(desk.exitCode(), 1);
        EXPECT_TRUE(desk.standardError().contains("Failed to create view controller.\n"));
        EXPECT_FALSE(desk.lines().contains("painted"));
    }
}

} // namespace
} // namespace tallyline::test_support
