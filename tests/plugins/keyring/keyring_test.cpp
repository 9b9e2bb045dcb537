// The language choice kept in a real keyring across starts of tallydesk: the
// secure-storage plug-in on qtkeychain against gnome-keyring's Secret Service, on the
// private session bus that dbus-run-session gives this test.

#include "desk_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

const QString stage = QStringLiteral(KEYRING_STAGE_DIR);

class KeyringTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The keyring's files go to folders of this run, not the user's home.
        dataHome_ = new QTemporaryDir;
        runtimeDir_ = new QTemporaryDir;
        QFile::setPermissions(runtimeDir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment_ = new QProcessEnvironment(offscreenEnvironment());
        environment_->insert("DBUS_SESSION_BUS_ADDRESS", qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"));
        environment_->insert("XDG_DATA_HOME", dataHome_->path());
        environment_->insert("XDG_RUNTIME_DIR", runtimeDir_->path());
        // The C locale prefers no language: without a stored choice the start is English.
        environment_->insert("LANG", "C.UTF-8");
        environment_->remove("LANGUAGE");
        environment_->remove("LC_ALL");
        environment_->remove("LC_MESSAGES");

        // Unlocked with a password of the test's own, so no prompt is ever needed.
        QProcess daemon;
        daemon.setProcessEnvironment(*environment_);
        daemon.start("gnome-keyring-daemon", {"--unlock", "--components=secrets"});
        daemon.write("tallyline-test-password");
        daemon.closeWriteChannel();
        daemonStarted_ = daemon.waitForFinished(30000) && daemon.exitCode() == 0;
    }

    static void TearDownTestSuite()
    {
        delete environment_;
        delete runtimeDir_;
        delete dataHome_;
    }

    void SetUp() override
    {
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_FALSE(bus.isEmpty() || bus == "disabled:") << "run this test inside dbus-run-session";
        ASSERT_TRUE(daemonStarted_) << "gnome-keyring-daemon did not start";
    }

    // One start of tallydesk; the line it printed, or why it printed none.
    static QString run(const QStringList& arguments, const QString& prefix)
    {
        DeskProcess desk(stage, arguments, stage, *environment_);
        const QString line = desk.waitForLine(prefix);
        const bool ended = desk.waitForExit();
        if (!ended || desk.exitCode() != 0)
            return QStringLiteral("exit %1: %2").arg(desk.exitCode()).arg(QString::fromUtf8(desk.standardError()));
        return line;
    }

    static inline QTemporaryDir* dataHome_ = nullptr;
    static inline QTemporaryDir* runtimeDir_ = nullptr;
    static inline QProcessEnvironment* environment_ = nullptr;
    static inline bool daemonStarted_ = false;
};

TEST_F(KeyringTest, TheLanguageChoiceSurvivesARestart)
{
    EXPECT_EQ(run({"report-language"}, "language: "), "language: en");

    EXPECT_EQ(run({"set-language", "ar"}, "stored: "), "stored: ar");
    EXPECT_EQ(run({"report-language"}, "language: "), "language: ar");

    // A second choice replaces the first.
    EXPECT_EQ(run({"set-language", "ja"}, "stored: "), "stored: ja");
    EXPECT_EQ(run({"report-language"}, "language: "), "language: ja");

    EXPECT_EQ(run({"forget"}, "forgotten: "), "forgotten: true");
    EXPECT_EQ(run({"report-language"}, "language: "), "language: en");
}

} // namespace
} // namespace tallyline::test_support
