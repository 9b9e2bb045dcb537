// The application library's entry point, called by the engine once Qt is up: the
// screens start with the engine's services and hand their root to the engine's view.

#include "app/engine_services.h"
#include "ui/application_root.h"

#include <QDir>

extern "C" TALLYLINE_APPLICATION_EXPORT bool TallylineApplicationMain(const TallylineApplicationContext* context)
{
    if (context == nullptr)
        return false;
    const tallyline::EngineServices engine = tallyline::engineServices(*context);
    tallyline::ApplicationServices services;
    services.storage = engine.storage;
    services.urlOpener = engine.urlOpener;
    services.assets = engine.assets;
    // The screens look for their fonts in the bundle's "assets" folder.
    services.assetsPath = QDir(engine.assetFolder).filePath(QStringLiteral("assets"));
    // The host's arguments are not read: the application defines none.
    tallyline::startApplication(services, [context](QWidget* root) { context->presentRoot(context->host, root); });
    return true;
}
