// The desktop's light or dark preference through the XDG desktop portal: the values the
// portal sends, and a stand-in portal on a private session bus that answers the first
// question and then announces a change.

#include "ui_doubles.h"

#include "ui/portal_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {

// Answers Read("org.freedesktop.appearance", "color-scheme") as the portal does: a
// variant holding a variant holding the number.
class StandInPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // The number Read answers for the color-scheme key; 1 reads as dark, as the cases below show.
    uint scheme = 1;

public slots:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        const bool known = group == "org.freedesktop.appearance" && key == "color-scheme";
        // The answer is wrapped twice, as a read reply sends it; any other group or key gets 0,
        // which reads as no preference.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(known ? scheme : 0u)));
    }
};

namespace {

TEST(PortalColorScheme, ReadsTheNumberInsideAnyNumberOfVariants)
{
    const auto wrapped = [](QVariant value) { return QVariant::fromValue(QDBusVariant(std::move(value))); };
    struct Case {
        const char* name;
        QVariant value;
        std::optional<ColorScheme> want;
    };
    // 0 and numbers other than 1 and 2 give no preference, as do strings and empty variants.
    const Case cases[] = {
        {"dark", QVariant(1u), ColorScheme::dark},
        {"light", QVariant(2u), ColorScheme::light},
        {"no preference", QVariant(0u), std::nullopt},
        {"unknown number", QVariant(7u), std::nullopt},
        {"as a change signal sends it", wrapped(QVariant(1u)), ColorScheme::dark},
        {"as a read reply sends it", wrapped(wrapped(QVariant(2u))), ColorScheme::light},
        {"not a number", QVariant(QStringLiteral("prefer-dark")), std::nullopt},
        {"nothing", QVariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorSchemeFromPortal(c.value), c.want);
    }
}

// A session bus of the test's own, gone with the fixture.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // --print-address=1 writes the new bus address to stdout, which SetUp reads as its first
        // line.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        // A missing dbus-daemon skips the test instead of failing it.
        if (!daemon.waitForStarted(5000))
            GTEST_SKIP() << "dbus-daemon is not installed";
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override
    {
        // Named connections are dropped before the daemon dies. connectToBus returns an existing
        // connection of the same name, so a kept one would point the next test at the old bus.
        QDBusConnection::disconnectFromBus("portal");
        QDBusConnection::disconnectFromBus("program");
        daemon.kill();
        daemon.waitForFinished(5000);
    }

    QProcess daemon;
    QString address;
};

TEST_F(PrivateBusTest, TakesThePortalsAnswerAndFollowsItsChanges)
{
    QDBusConnection portalBus = QDBusConnection::connectToBus(address, "portal");
    ASSERT_TRUE(portalBus.isConnected());
    StandInPortal portal;
    // The object is registered under the portal's object path and service name so that the
    // watcher's Read call reaches it.
    ASSERT_TRUE(portalBus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(portalBus.registerService("org.freedesktop.portal.Desktop"));

    PortalColorScheme watched(QDBusConnection::connectToBus(address, "program"));
    QSignalSpy changes(&watched, &PortalColorScheme::changed);
    // The watcher asks once when it starts; a value appearing shows the reply arrived.
    ASSERT_TRUE(waitUntil([&] { return watched.preference().has_value(); }));
    EXPECT_EQ(watched.preference(), ColorScheme::dark);

    QDBusMessage changed = QDBusMessage::createSignal(
        "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings", "SettingChanged");
    changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
            << QVariant::fromValue(QDBusVariant(2u));
    ASSERT_TRUE(portalBus.send(changed));
    ASSERT_TRUE(waitUntil([&] { return watched.preference() == ColorScheme::light; }));
    // There are two notifications: one for the first answer (dark) and one for the signal (light).
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(PrivateBusTest, WithoutAPortalThereIsNoPreference)
{
    PortalColorScheme watched(QDBusConnection::connectToBus(address, "program"));
    QSignalSpy changes(&watched, &PortalColorScheme::changed);
    // The call fails at once: nobody owns the portal's name on this bus.
    QTest::qWait(500);
    // Without a reply the preference stays unset and nothing is announced.
    EXPECT_EQ(watched.preference(), std::nullopt);
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
} // namespace tallyline::test_support

#include "portal_color_scheme_test.moc"
