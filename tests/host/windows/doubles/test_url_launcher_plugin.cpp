// The URL-launcher plug-in's stand-in: it registers one channel, which is all the host's
// tests look at.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

namespace {

void refuseCall(const char* method, const char*, TallylineMethodResultRef result, void*)
{
    TallylineMethodResultError(result, "unavailable", method);
}

} // namespace

extern "C" void UrlLauncherPluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    TallylineRegistrarSetMethodCallHandler(registrar, "tallyline/url_launcher", &refuseCall, nullptr);
}
