// Stands in for the URL-launcher plug-in beside a copy of tallydesk.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

#include "engine/plugin_channels.h"
#include "plugin_double.h"

extern "C" void UrlLauncherPluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    registerPluginDouble(registrar, "url launcher", TALLYLINE_URL_LAUNCHER_CHANNEL);
}
