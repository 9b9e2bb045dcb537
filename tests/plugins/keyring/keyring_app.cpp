// The application tallydesk runs in the keyring test: the application's own start-up
// services (storage through the engine's channel, the language state) with the real
// plug-ins behind them. The first entry argument picks the job; the outcome goes to
// standard output and the program then quits.
//
//   set-language CODE  chooses the language as the language menu does, then reads the
//                      stored value back: "stored: CODE"
//   report-language    awaits the start-up language as the application does:
//                      "language: CODE"
//   forget             deletes the stored choice: "forgotten: true"

#include "app/engine_channels.h"
#include "app/engine_services.h"
#include "engine/plugin_channels.h"
#include "i18n/translations.h"
#include "stdin_commands.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QWidget>

namespace {

void sayAndQuit(const QString& line)
{
    tallyline::test_support::say(line.toUtf8());
    QCoreApplication::quit();
}

QByteArray argument(const TallylineApplicationContext& context, int index)
{
    return index < context.entryArgumentCount ? QByteArray(context.entryArguments[index]) : QByteArray();
}

} // namespace

extern "C" TALLYLINE_APPLICATION_EXPORT bool TallylineApplicationMain(const TallylineApplicationContext* context)
{
    using namespace tallyline;
    const QByteArray job = argument(*context, 0);

    const EngineServices services = engineServices(*context);
    LanguageServices languages;
    languages.storage = services.storage;
    languages.assets = services.assets;
    LanguageState::global().setServices(languages);
    context->presentRoot(context->host, new QWidget);

    if (job == "report-language") {
        initTranslations([] { sayAndQuit("language: " + currentLanguage()); });
        return true;
    }
    if (job == "set-language") {
        setLanguage(QString::fromUtf8(argument(*context, 1)));
        // Calls reach the store in order, so this read comes after the write.
        services.storage->read(languageStorageKey, [](std::optional<QString> stored) {
            sayAndQuit("stored: " + stored.value_or(QStringLiteral("(nothing)")));
        });
        return true;
    }
    if (job == "forget") {
        auto channels = std::make_shared<EngineChannels>(*context);
        channels->invoke(TALLYLINE_SECURE_STORAGE_CHANNEL, TALLYLINE_SECURE_STORAGE_DELETE,
            QJsonObject{{"key", languageStorageKey}}, [channels](const ChannelReply& reply) {
                sayAndQuit(QStringLiteral("forgotten: ") + (reply.success ? "true" : "false"));
            });
        return true;
    }
    return false;
}
