// Stands in for the secure-storage plug-in beside a copy of tallydesk.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

#include "engine/plugin_channels.h"
#include "plugin_double.h"

extern "C" void SecureStoragePluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    registerPluginDouble(registrar, "secure storage", TALLYLINE_SECURE_STORAGE_CHANNEL);
}
