#pragma once

// The message channels between the application and the plug-ins: who handles which
// channel, and the calls still waiting for their answer.

#include "engine/tallyline_application.h"
#include "engine/tallyline_engine.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <memory>
#include <vector>

namespace tallyline::engine {

// One call of the application, from the moment it is made until it is answered.
struct PendingCall {
    TallylineReplyCallback reply = nullptr;
    void* userData = nullptr;
    bool answered = false;
};

class ChannelHub final : public QObject {
    Q_OBJECT

public:
    struct Handler {
        TallylineMethodCallHandler function = nullptr;
        void* userData = nullptr;
    };

    // A handler without a function takes the channel away again.
    void setHandler(const QByteArray& channel, Handler handler);

    // Queues the call; the handler runs on a later turn of the event loop. After
    // shutDown the call is answered with "engine_shut_down" at once: nothing is left
    // that could take it.
    void invoke(const QByteArray& channel, const QByteArray& method, const QByteArray& argumentsJson,
        TallylineReplyCallback reply, void* userData);

    // Gives the call its answer unless it has one already.
    void answer(const std::shared_ptr<PendingCall>& call, const TallylineMethodReply& reply);

    // Answers every call still waiting with "engine_shut_down", so the application
    // hears back while its widgets still exist, and refuses calls from now on.
    void shutDown();

private:
    void deliver(const std::shared_ptr<PendingCall>& call, const QByteArray& channel, const QByteArray& method,
        const QByteArray& argumentsJson);

    QHash<QByteArray, Handler> handlers_;
    std::vector<std::shared_ptr<PendingCall>> pending_;
    bool shutDown_ = false;
};

// Answers a call with an error; `message` may be empty.
void answerWithError(
    ChannelHub& hub, const std::shared_ptr<PendingCall>& call, const char* code, const QByteArray& message);

} // namespace tallyline::engine
