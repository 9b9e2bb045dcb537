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

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class WindowObserver final : public QObject {
public:
    explicit WindowObserver(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(commands, &QSocketNotifier::activated, this, [commands] {
            char buffer[256];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count <= 0) {
                commands->setEnabled(false);
                return;
            }
            const QByteArray input(buffer, static_cast<qsizetype>(count));
            if (input.contains("ping"))
                say(QStringLiteral("pong"));
            if (input.contains("close"))
                QApplication::closeAllWindows();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            say(QStringLiteral("painted"));
        } else if (event->type() == QEvent::Show && widget->isWindow()) {
            say(QStringLiteral("shown %1,%2 %3x%4 painted-before=%5 title=%6")
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(painted_ ? "yes" : "no")
                    .arg(widget->windowTitle()));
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
