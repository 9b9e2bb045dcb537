#include "engine/channel_hub.h"

#include "engine/method_result.h"

#include <algorithm>

namespace tallyline::engine {

void ChannelHub::setHandler(const QByteArray& channel, Handler handler)
{
    if (handler.function == nullptr)
        handlers_.remove(channel);
    else
        handlers_.insert(channel, handler);
}

void ChannelHub::invoke(const QByteArray& channel, const QByteArray& method, const QByteArray& argumentsJson,
    TallylineReplyCallback reply, void* userData)
{
    auto call = std::make_shared<PendingCall>(PendingCall{.reply = reply, .userData = userData});
    if (shutDown_) {
        answerWithError(*this, call, "engine_shut_down", "The engine is shutting down.");
        return;
    }
    pending_.push_back(call);
    // Queued, so the handler is looked up once the host had its chance to register
    // the plug-ins, and an answer never arrives while the caller is still calling.
    QMetaObject::invokeMethod(
        this, [this, call, channel, method, argumentsJson] { deliver(call, channel, method, argumentsJson); },
        Qt::QueuedConnection);
}

void ChannelHub::deliver(const std::shared_ptr<PendingCall>& call, const QByteArray& channel, const QByteArray& method,
    const QByteArray& argumentsJson)
{
    if (call->answered)
        return;
    const auto handler = handlers_.constFind(channel);
    if (handler == handlers_.cend()) {
        answerWithError(
            *this, call, "channel_not_registered", "No plug-in has registered the channel \"" + channel + "\".");
        return;
    }
    // The plug-in owns the result until it answers through it.
    auto* result = new TallylineMethodResultState{.hub = this, .call = call};
    handler->function(method.constData(), argumentsJson.constData(), result, handler->userData);
}

void ChannelHub::answer(const std::shared_ptr<PendingCall>& call, const TallylineMethodReply& reply)
{
    if (call->answered)
        return;
    call->answered = true;
    std::erase(pending_, call);
    if (call->reply != nullptr)
        call->reply(&reply, call->userData);
}

void ChannelHub::shutDown()
{
    shutDown_ = true;
    // Answering may make the application call again; those calls are refused at once
    // and never reach this list.
    const std::vector<std::shared_ptr<PendingCall>> waiting = std::move(pending_);
    pending_.clear();
    for (const auto& call : waiting)
        answerWithError(*this, call, "engine_shut_down", "The engine shut down before the call was answered.");
}

void answerWithError(
    ChannelHub& hub, const std::shared_ptr<PendingCall>& call, const char* code, const QByteArray& message)
{
    const TallylineMethodReply reply{
        .success = false, .valueJson = nullptr, .errorCode = code, .errorMessage = message.constData()};
    hub.answer(call, reply);
}

} // namespace tallyline::engine
