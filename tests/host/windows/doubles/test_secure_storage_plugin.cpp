// The secure-storage plug-in's stand-in: it registers one channel, which is all the
// host's tests look at.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

namespace {

void refuseCall(const char* method, const char*, TallylineMethodResultRef result, void*)
{
    TallylineMethodResultError(result, "unavailable", method);
}

} // namespace

extern "C" void SecureStoragePluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    TallylineRegistrarSetMethodCallHandler(registrar, "tallyline/secure_storage", &refuseCall, nullptr);
}
