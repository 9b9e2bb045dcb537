#pragma once

// The secure storage the application uses: the secure-storage plug-in, reached
// through the engine's channel.

#include "app/engine_channels.h"
#include "i18n/secure_storage.h"

#include <memory>

namespace tallyline {

class ChannelSecureStorage final : public SecureStorage {
public:
    explicit ChannelSecureStorage(std::shared_ptr<EngineChannels> channels);

    // Nothing when the key was never written, and nothing when the plug-in is missing,
    // failed or ran out of time: the store is optional and fails silently.
    void read(const QString& key, ReadDone done) override;

    // The outcome is not reported; a failed write keeps the choice for this run only.
    void write(const QString& key, const QString& value) override;

private:
    std::shared_ptr<EngineChannels> channels_;
};

} // namespace tallyline
