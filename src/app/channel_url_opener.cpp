/*
 * Opens addresses by sending their fully encoded text to the URL-launcher channel, with no handler
 * for the answer.
 */
#include "app/channel_url_opener.h"

#include "engine/plugin_channels.h"

#include <QJsonObject>

namespace tallyline {

ChannelUrlOpener::ChannelUrlOpener(std::shared_ptr<EngineChannels> channels)
    : channels_(std::move(channels))
{ }

void ChannelUrlOpener::open(const QUrl& address)
{
    channels_->invoke(TALLYLINE_URL_LAUNCHER_CHANNEL, TALLYLINE_URL_LAUNCHER_LAUNCH,
        QJsonObject{{"url", address.toString(QUrl::FullyEncoded)}}, {});
}

} // namespace tallyline
