#include "app/engine_channels.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace tallyline {

namespace {

constexpr char kShutDown[] = "engine_shut_down";

QByteArray jsonText(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// What one call needs when its answer comes back.
struct CallState {
    std::shared_ptr<EngineChannels> channels;
    EngineChannels::Done done;
};

} // namespace

QJsonValue parseJsonValue(const char* json)
{
    if (json == nullptr)
        return QJsonValue();
    // Wrapped in an array, because a document holds only objects and arrays.
    const QJsonDocument document = QJsonDocument::fromJson("[" + QByteArray(json) + "]");
    return document.isArray() && document.array().size() == 1 ? document.array().at(0) : QJsonValue();
}

EngineChannels::EngineChannels(const TallylineApplicationContext& context)
    : context_(&context)
{ }

void EngineChannels::invoke(const char* channel, const char* method, const QJsonValue& arguments, Done done)
{
    if (context_ == nullptr) {
        if (!done)
            return;
        // Still answered later, never from inside the call, as the engine would.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done)] { done(ChannelReply{.success = false, .errorCode = kShutDown}); },
            Qt::QueuedConnection);
        return;
    }
    auto* state = new CallState{.channels = shared_from_this(), .done = std::move(done)};
    context_->invokeMethod(
        context_->host, channel, method, jsonText(arguments).constData(), &EngineChannels::onReply, state);
}

void EngineChannels::detach()
{
    context_ = nullptr;
}

void EngineChannels::onReply(const TallylineMethodReply* reply, void* userData)
{
    const std::unique_ptr<CallState> state(static_cast<CallState*>(userData));
    ChannelReply answer{.success = reply->success};
    if (reply->success) {
        answer.value = parseJsonValue(reply->valueJson);
    } else {
        answer.errorCode = QByteArray(reply->errorCode);
        // The engine answers its unanswered calls this way when it shuts down; its
        // context goes with it.
        if (answer.errorCode == kShutDown)
            state->channels->detach();
    }
    if (state->done)
        state->done(answer);
}

} // namespace tallyline
