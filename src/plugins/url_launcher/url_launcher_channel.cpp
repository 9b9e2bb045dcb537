/*
 * Serves the single launch method: the url must be a string, must pass launchableAddress, and is
 * then given to the opener, whose false becomes an error. Every path answers the reply once before
 * returning, since nothing here waits.
 */
#include "plugins/url_launcher/url_launcher_channel.h"

#include "engine/plugin_channels.h"
#include "plugins/common/json_text.h"
#include "plugins/url_launcher/launchable_address.h"

#include <QDesktopServices>

namespace tallyline::plugins {

UrlLauncherChannel::UrlLauncherChannel(Opener opener)
    : opener_(opener ? std::move(opener) : Opener(&QDesktopServices::openUrl))
{ }

void UrlLauncherChannel::handle(const QByteArray& method, const char* argumentsJson, const MethodReply& reply) const
{
    if (method != TALLYLINE_URL_LAUNCHER_LAUNCH) {
        reply.error(
            TALLYLINE_ERROR_UNKNOWN_METHOD, QStringLiteral("Unknown method \"%1\".").arg(QString::fromUtf8(method)));
        return;
    }
    const std::optional<QJsonObject> arguments = argumentObject(argumentsJson);
    // Arguments that are not an object give an undefined value and fail the same string test as a
    // missing url.
    const QJsonValue url = arguments ? arguments->value(QLatin1String("url")) : QJsonValue();
    if (!url.isString()) {
        reply.error(TALLYLINE_ERROR_BAD_ARGUMENTS, QStringLiteral("A text \"url\" is required."));
        return;
    }
    const std::optional<QUrl> address = launchableAddress(url.toString());
    if (!address) {
        reply.error("refused", QStringLiteral("Only http and https addresses are opened."));
        return;
    }
    if (!opener_(*address)) {
        reply.error("launch_failed", QStringLiteral("The desktop could not open the address."));
        return;
    }
    reply.success(true);
}

} // namespace tallyline::plugins
