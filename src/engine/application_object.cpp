#include "engine/application_object.h"

#include "engine/display_reachability.h"

namespace tallyline::engine {

namespace {

// QApplication keeps references to argc and argv for its whole life. The host's own
// arguments are not handed to Qt: they belong to the application, which ignores them,
// and Qt would take options such as -platform from them.
int applicationArgumentCount = 1;
char applicationName[] = "tallyline";
char* applicationArguments[] = {applicationName, nullptr};

} // namespace

ApplicationObject bringUpApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return ApplicationObject{.available = qobject_cast<QApplication*>(qApp) != nullptr};
    if (!canStartWindowSystem(reachableDisplayEnvironment()))
        return {};
    auto application = std::make_unique<QApplication>(applicationArgumentCount, applicationArguments);
    // The loop ends when the view's window is closed: that is how the program quits.
    application->setQuitOnLastWindowClosed(true);
    return ApplicationObject{.owned = std::move(application), .available = true};
}

} // namespace tallyline::engine
