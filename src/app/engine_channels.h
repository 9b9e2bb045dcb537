#pragma once

// The application's way to the plug-ins: method calls on the engine's message
// channels, with the answer delivered to a C++ function.

#include "engine/tallyline_application.h"

#include <QByteArray>
#include <QJsonValue>

#include <functional>
#include <memory>

namespace tallyline {

struct ChannelReply {
    bool success = false;
    QJsonValue value; // on success; null when the plug-in returned nothing
    QByteArray errorCode; // on error
};

class EngineChannels final : public std::enable_shared_from_this<EngineChannels> {
public:
    using Done = std::function<void(const ChannelReply&)>;

    // `context` must stay valid until detach() or until the engine shut down, which
    // the channels notice by themselves.
    explicit EngineChannels(const TallylineApplicationContext& context);

    // Calls `method` on `channel`; `done` runs once, later, on the UI thread. Once the
    // engine is gone every call fails with "engine_shut_down".
    void invoke(const char* channel, const char* method, const QJsonValue& arguments, Done done);

    // No more calls reach the engine from now on (its view, and with it the
    // application's root, is being destroyed).
    void detach();

private:
    static void onReply(const TallylineMethodReply* reply, void* userData);

    const TallylineApplicationContext* context_;
};

// A value carried as JSON text: any JSON value, an unreadable text counts as null.
QJsonValue parseJsonValue(const char* json);

} // namespace tallyline
