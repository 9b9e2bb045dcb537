/*
 * Builds the engine's services from its context: storage and URL opener share one channel object,
 * and assets are read from the folder the context names.
 */
#include "app/engine_services.h"

#include "app/channel_secure_storage.h"
#include "app/channel_url_opener.h"

#include <QDir>

namespace tallyline {

EngineServices engineServices(const TallylineApplicationContext& context)
{
    auto channels = std::make_shared<EngineChannels>(context);
    const QString assetFolder = QString::fromUtf8(context.assetsPath);
    return EngineServices{
        .storage = std::make_shared<ChannelSecureStorage>(channels),
        .urlOpener = std::make_shared<ChannelUrlOpener>(channels),
        .assets = std::make_shared<DirectoryAssetBundle>(QDir(assetFolder)),
        .assetFolder = assetFolder,
    };
}

} // namespace tallyline
