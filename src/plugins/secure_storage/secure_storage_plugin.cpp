// The secure-storage plug-in's registration entry point.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

#include "engine/plugin_channels.h"
#include "plugins/secure_storage/qt_keychain_backend.h"
#include "plugins/secure_storage/secure_storage_channel.h"

#include <QCoreApplication>

namespace {

// The keyring's service name: every entry of the program is filed under it.
constexpr char kServiceName[] = "tallyline";

void handleCall(const char* method, const char* argumentsJson, TallylineMethodResultRef result, void* channel)
{
    static_cast<tallyline::plugins::SecureStorageChannel*>(channel)->handle(
        QByteArray(method), argumentsJson, tallyline::plugins::MethodReply::forResult(result));
}

} // namespace

extern "C" void SecureStoragePluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    if (registrar == nullptr || QCoreApplication::instance() == nullptr)
        return;
    // Lives as long as the application object, which the engine owns.
    auto* channel = new tallyline::plugins::SecureStorageChannel(
        std::make_unique<tallyline::plugins::QtKeychainBackend>(QString::fromLatin1(kServiceName)),
        tallyline::plugins::kSecureStorageTimeLimit, QCoreApplication::instance());
    TallylineRegistrarSetMethodCallHandler(registrar, TALLYLINE_SECURE_STORAGE_CHANNEL, &handleCall, channel);
}
