// Stands in for the URL-launcher plug-in beside tallydesk and the real application,
// and watches the program from inside its process, where the plug-ins live: it writes
// what happens to the window on standard output and takes commands on standard input.
//
// Lines: "registered url launcher", "painted" (the first paint of any widget),
// "shown <x>,<y> <width>x<height> painted-before=<yes|no> title=<title>"
// (a top-level window becoming visible), "pong" (answer to "ping"). "close" closes the
// windows as the user would.

#define TALLYLINE_PLUGIN_IMPLEMENTATION
#include "engine/plugin_registration.h"

#include "engine/plugin_channels.h"
#include "plugin_double.h"
#include "stdin_commands.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

using tallyline::test_support::say;
using tallyline::test_support::takeCommands;

class WindowObserver final : public QObject {
public:
    explicit WindowObserver(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        takeCommands(this, [] { QApplication::closeAllWindows(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            say("painted");
        } else if (event->type() == QEvent::Show && widget->isWindow()) {
            say(QStringLiteral("shown %1,%2 %3x%4 painted-before=%5 title=%6")
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(painted_ ? "yes" : "no")
                    .arg(widget->windowTitle())
                    .toUtf8());
        }
        return false;
    }

private:
    bool painted_ = false;
};

} // namespace

extern "C" void UrlLauncherPluginRegisterWithRegistrar(TallylinePluginRegistrarRef registrar)
{
    registerPluginDouble(registrar, "url launcher", TALLYLINE_URL_LAUNCHER_CHANNEL);
    new WindowObserver(qApp);
}
