/*
 * Builds the update URLs by joining the configured server base, the app id and a suffix, and
 * decides whether a server base may be asked at all.
 */
#include "update/update_settings.h"

#include <QHostAddress>

namespace tallyline {

UpdateSettings buildUpdateSettings()
{
    return {.serverBase = QStringLiteral(TALLYLINE_UPDATE_SERVER_BASE),
        .installerSuffix = QStringLiteral(TALLYLINE_INSTALLER_SUFFIX)};
}

QUrl versionFileUrl(const UpdateSettings& settings, const QString& appId)
{
    return QUrl(settings.serverBase + appId + QStringLiteral(".version"));
}

QUrl installerUrl(const UpdateSettings& settings, const QString& appId)
{
    return QUrl(settings.serverBase + appId + settings.installerSuffix);
}

bool isTrustedServerBase(const QString& serverBase)
{
    const QUrl url(serverBase, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    return url.scheme() == u"http" && QHostAddress(url.host()).isLoopback();
}

} // namespace tallyline
