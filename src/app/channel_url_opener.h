#pragma once

// Opening addresses in the browser through the URL-launcher plug-in.

#include "app/engine_channels.h"
#include "update/external_url_opener.h"

#include <memory>

namespace tallyline {

class ChannelUrlOpener final : public ExternalUrlOpener {
public:
    explicit ChannelUrlOpener(std::shared_ptr<EngineChannels> channels);

    // Hands the address to the plug-in and does not wait: whether the browser opened
    // is not reported.
    void open(const QUrl& address) override;

private:
    std::shared_ptr<EngineChannels> channels_;
};

} // namespace tallyline
