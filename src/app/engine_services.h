#pragma once

// What the application gets from a started engine: the secure storage and the browser
// through the plug-ins' channels, and the asset folder the engine resolved.

#include "engine/tallyline_application.h"
#include "i18n/asset_bundle.h"
#include "i18n/secure_storage.h"
#include "update/external_url_opener.h"

#include <QString>

#include <memory>

namespace tallyline {

struct EngineServices {
    std::shared_ptr<SecureStorage> storage;
    std::shared_ptr<ExternalUrlOpener> urlOpener;
    // Reads "assets/l10n/<code>.json" and the like below the asset folder.
    std::shared_ptr<AssetBundle> assets;
    // The asset folder itself, absolute.
    QString assetFolder;
};

// The services of the engine that handed over `context`; they share one way to its
// channels, which closes by itself when the engine shuts down.
EngineServices engineServices(const TallylineApplicationContext& context);

} // namespace tallyline
