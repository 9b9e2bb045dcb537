// The application tallydesk runs in its tests. It writes what happens to standard
// output, one line each, and takes commands on standard input:
//   ping   answers "pong" (the program is up and its loop turns)
//   close  closes the window, as the user would
//
// Lines: "arguments: a|b", "reply <channel>: <value or error code>", "painted" (first
// paint of its root), "shown <x>,<y> <width>x<height> paints=<n> title=<title>".

#include "engine/plugin_channels.h"
#include "engine/tallyline_application.h"
#include "stdin_commands.h"

#include <QByteArray>
#include <QWidget>

namespace {

using tallyline::test_support::say;
using tallyline::test_support::takeCommands;

class DeskRoot final : public QWidget {
public:
    DeskRoot()
    {
        takeCommands(this, [this] { window()->close(); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (paints_++ == 0)
            say("painted");
    }

    void showEvent(QShowEvent*) override
    {
        const QWidget* top = window();
        say(QStringLiteral("shown %1,%2 %3x%4 paints=%5 title=%6")
                .arg(top->x())
                .arg(top->y())
                .arg(top->width())
                .arg(top->height())
                .arg(paints_)
                .arg(top->windowTitle())
                .toUtf8());
    }

private:
    int paints_ = 0;
};

const TallylineApplicationContext* context = nullptr;

void callAndSay(const char* channel)
{
    context->invokeMethod(
        context->host, channel, "launch", "{}",
        [](const TallylineMethodReply* reply, void* name) {
            say(QByteArray("reply ") + static_cast<const char*>(name) + ": "
                + (reply->success ? QByteArray(reply->valueJson) : QByteArray(reply->errorCode)));
        },
        const_cast<char*>(channel));
}

} // namespace

extern "C" TALLYLINE_APPLICATION_EXPORT bool TallylineApplicationMain(const TallylineApplicationContext* started)
{
    context = started;
    QByteArray arguments;
    for (int index = 0; index < context->entryArgumentCount; ++index)
        arguments += (index ? "|" : "") + QByteArray(context->entryArguments[index]);
    say("arguments: " + arguments);
    callAndSay(TALLYLINE_SECURE_STORAGE_CHANNEL);
    callAndSay(TALLYLINE_URL_LAUNCHER_CHANNEL);
    context->presentRoot(context->host, new DeskRoot);
    return true;
}
