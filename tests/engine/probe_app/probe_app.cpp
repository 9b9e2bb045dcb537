// A test application for the engine: what it does is chosen by its first entry
// argument, and it tells the test what it saw through the channel "test/report",
// which the test registers.
//
//   (none)            presents a root at once
//   refuse            declines to start
//   context           reports the assets path and the entry arguments
//   call C M ARGS     calls method M of channel C with ARGS and reports the reply
//   present-on-reply  presents its root only when "test/gate" answers
//   call-twice C M    makes two calls at once and reports both replies in order

#include "engine/tallyline_application.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPaintEvent>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// The root counts its paints where the test can read them.
class ProbeRoot final : public QWidget {
public:
    ProbeRoot()
    {
        setObjectName(QStringLiteral("probeRoot"));
        // Opaque, covering the whole view: the view itself then never paints, and the
        // engine must still notice the frame.
        setAutoFillBackground(true);
        setProperty("paints", 0);
    }

protected:
    void paintEvent(QPaintEvent*) override { setProperty("paints", property("paints").toInt() + 1); }
};

const TallylineApplicationContext* context = nullptr;
QByteArray lastErrorCode;

using Reply = std::function<void(const TallylineMethodReply&)>;

void call(const char* channel, const char* method, const QByteArray& arguments, Reply reply)
{
    auto* held = new Reply(std::move(reply));
    context->invokeMethod(
        context->host, channel, method, arguments.constData(),
        [](const TallylineMethodReply* answer, void* userData) {
            const std::unique_ptr<Reply> owned(static_cast<Reply*>(userData));
            lastErrorCode = answer->success ? QByteArray() : QByteArray(answer->errorCode);
            (*owned)(*answer);
        },
        held);
}

void report(const char* method, const QJsonObject& body)
{
    call("test/report", method, QJsonDocument(body).toJson(QJsonDocument::Compact), [](const TallylineMethodReply&) {});
}

QJsonObject describe(const TallylineMethodReply& reply)
{
    if (reply.success)
        return QJsonObject{{"success", true}, {"value", QString::fromUtf8(reply.valueJson)}};
    return QJsonObject{{"success", false}, {"errorCode", QString::fromUtf8(reply.errorCode)},
        {"errorMessage", QString::fromUtf8(reply.errorMessage)}};
}

void presentRoot()
{
    context->presentRoot(context->host, new ProbeRoot);
}

QByteArray argument(int index)
{
    return index < context->entryArgumentCount ? QByteArray(context->entryArguments[index]) : QByteArray();
}

} // namespace

extern "C" TALLYLINE_APPLICATION_EXPORT bool TallylineApplicationMain(const TallylineApplicationContext* started)
{
    context = started;
    const QByteArray scenario = argument(0);
    if (scenario == "refuse")
        return false;
    if (scenario == "present-on-reply") {
        call("test/gate", "open", "{}", [](const TallylineMethodReply&) { presentRoot(); });
        return true;
    }
    presentRoot();
    if (scenario == "context") {
        QJsonArray arguments;
        for (int index = 0; index < context->entryArgumentCount; ++index)
            arguments.append(QString::fromUtf8(context->entryArguments[index]));
        report(
            "context", QJsonObject{{"assetsPath", QString::fromUtf8(context->assetsPath)}, {"arguments", arguments}});
    } else if (scenario == "call") {
        call(argument(1).constData(), argument(2).constData(), argument(3),
            [](const TallylineMethodReply& reply) { report("reply", describe(reply)); });
    } else if (scenario == "call-twice") {
        for (const char* order : {"first", "second"}) {
            call(argument(1).constData(), argument(2).constData(), QByteArray("{\"order\":\"") + order + "\"}",
                [](const TallylineMethodReply& reply) { report("reply", describe(reply)); });
        }
    }
    return true;
}

// The error code of the last reply the probe received, for tests that can no longer
// hear from it through a channel (after the engine shut down).
extern "C" TALLYLINE_APPLICATION_EXPORT const char* ProbeLastErrorCode()
{
    return lastErrorCode.constData();
}
