#include "ui/portal_color_scheme.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

namespace tallyline {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// A portal started on demand answers its first call in a few hundred milliseconds; one
// that has not answered in a second is taken as absent, and the palette decides.
constexpr int readTimeoutMs = 1000;

} // namespace

std::optional<ColorScheme> colorSchemeFromPortal(const QVariant& value)
{
    QVariant inner = value;
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>())
        inner = qvariant_cast<QDBusVariant>(inner).variant();
    bool isNumber = false;
    const uint scheme = inner.toUInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    if (scheme == 1)
        return ColorScheme::dark;
    if (scheme == 2)
        return ColorScheme::light;
    return std::nullopt;
}

PortalColorScheme::PortalColorScheme(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
{
    if (!bus.isConnected())
        return;
    QDBusConnection connection = bus;
    // The slot is found by its signature's type names, which Qt 6 knows only once the
    // type is registered; otherwise the connection silently fails.
    qRegisterMetaType<QDBusVariant>();
    // Matched by path and interface, not by the portal's name: the portal is often
    // started by the first call, and a change it sends before QtDBus has learnt which
    // connection owns the name would be dropped.
    connection.connect(QString(), portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read
        = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    auto* watcher = new QDBusPendingCallWatcher(connection.asyncCall(read, readTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QVariant> reply = *finished;
        // A change signal that came first is newer than this answer.
        if (!reply.isError() && !answered_)
            take(reply.value());
    });
}

PortalColorScheme& PortalColorScheme::session()
{
    // Parented to the application, so that it goes with the event loop it runs on.
    static PortalColorScheme* portal
        = new PortalColorScheme(QDBusConnection::sessionBus(), QCoreApplication::instance());
    return *portal;
}

void PortalColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        take(value.variant());
}

void PortalColorScheme::take(const QVariant& value)
{
    answered_ = true;
    const std::optional<ColorScheme> preference = colorSchemeFromPortal(value);
    if (preference == preference_)
        return;
    preference_ = preference;
    emit changed();
}

} // namespace tallyline
