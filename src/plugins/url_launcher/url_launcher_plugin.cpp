// The URL-launcher plug-in's registration entry point.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

#include "engine/plugin_channels.h"
#include "plugins/url_launcher/url_launcher_channel.h"

namespace {

void handleCall(const char* method, const char* argumentsJson, TallylineMethodResultRef result, void* channel)
{
    static_cast<const tallyline::plugins::UrlLauncherChannel*>(channel)->handle(
        QByteArray(method), argumentsJson, tallyline::plugins::MethodReply::forResult(result));
}

} // namespace

extern "C" void UrlLauncherPluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    if (registrar == nullptr)
        return;
    // Holds nothing but the opener, so one for the whole process does.
    static const tallyline::plugins::UrlLauncherChannel channel;
    TallylineRegistrarSetMethodCallHandler(registrar, TALLYLINE_URL_LAUNCHER_CHANNEL, &handleCall,
        const_cast<tallyline::plugins::UrlLauncherChannel*>(&channel));
}
