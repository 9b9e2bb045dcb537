/*
 * Implements the secure store with the engine's secure-storage channel: each read or write sends
 * the key, plus the value on writes, as one JSON object.
 */
#include "app/channel_secure_storage.h"

#include "engine/plugin_channels.h"

#include <QJsonObject>

namespace tallyline {

ChannelSecureStorage::ChannelSecureStorage(std::shared_ptr<EngineChannels> channels)
    : channels_(std::move(channels))
{ }

void ChannelSecureStorage::read(const QString& key, ReadDone done)
{
    channels_->invoke(TALLYLINE_SECURE_STORAGE_CHANNEL, TALLYLINE_SECURE_STORAGE_READ, QJsonObject{{"key", key}},
        [done = std::move(done)](const ChannelReply& reply) {
            // A failed call and a value that is not a string both count as nothing stored.
            const bool stored = reply.success && reply.value.isString();
            done(stored ? std::optional(reply.value.toString()) : std::nullopt);
        });
}

void ChannelSecureStorage::write(const QString& key, const QString& value)
{
    channels_->invoke(TALLYLINE_SECURE_STORAGE_CHANNEL, TALLYLINE_SECURE_STORAGE_WRITE,
        QJsonObject{{"key", key}, {"value", value}}, {});
}

} // namespace tallyline
