/*
 * Fetches one registrar per plug-in name from the engine and registers secure storage with it,
 * then the URL launcher.
 */
#include "host/common/plugin_registrant.h"

#include "engine/plugin_registration.h"

namespace tallyline::host {

void registerPlugins(TallylineEngineRef engine)
{
    SecureStoragePluginRegisterWithRegistrar(
        TallylineEngineGetPluginRegistrar(engine, TALLYLINE_SECURE_STORAGE_PLUGIN_NAME));
    UrlLauncherPluginRegisterWithRegistrar(
        TallylineEngineGetPluginRegistrar(engine, TALLYLINE_URL_LAUNCHER_PLUGIN_NAME));
}

} // namespace tallyline::host
