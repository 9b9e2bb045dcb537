// tallydesk with the real engine and the real application library, as built in the
// run layout; the plug-ins are doubles, one of which watches the window from inside.

#include "desk_process.h"

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

const QString appFolder = QStringLiteral(TALLYDESK_STAGE_DIR "/real_app");

TEST(TallydeskWithTheApplication, StaysUpAndShowsItsWindowOnlyAfterTheFirstFrame)
{
    DeskProcess desk(appFolder, {"ignored", "--arguments"}, appFolder, offscreenEnvironment());

    const QString shown = desk.waitForLine("shown ");
    ASSERT_FALSE(shown.isEmpty()) << desk.lines().join('\n').toStdString() << desk.standardError().toStdString();
    EXPECT_EQ(shown, "shown 10,10 1280x720 painted-before=yes title=Tallyline");
    EXPECT_LT(desk.lines().indexOf("registered secure storage"), desk.lines().indexOf("registered url launcher"));

    desk.send("ping");
    EXPECT_EQ(desk.waitForLine("pong"), "pong");
    EXPECT_TRUE(desk.running());

    desk.send("close");
    ASSERT_TRUE(desk.waitForExit());
    EXPECT_EQ(desk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(desk.exitCode(), 0);
}

} // namespace
} // namespace tallyline::test_support
