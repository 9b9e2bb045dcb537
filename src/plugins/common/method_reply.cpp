/*
 * Wraps two answer callbacks in state that every copy of the reply shares, so the first success or
 * error on any copy is sent and every later one is dropped. forResult points both callbacks at the
 * engine's result handle.
 */
#include "plugins/common/method_reply.h"

#include "plugins/common/json_text.h"

#include <utility>

namespace tallyline::plugins {

MethodReply::MethodReply(SuccessSink success, ErrorSink error)
    : state_(std::make_shared<State>(State{.success = std::move(success), .error = std::move(error)}))
{ }

MethodReply MethodReply::forResult(TallylineMethodResultRef result)
{
    // A result must be answered exactly once; the shared state sees to that.
    return MethodReply(
        [result](const QByteArray& valueJson) { TallylineMethodResultSuccess(result, valueJson.constData()); },
        [result](const QByteArray& code, const QByteArray& message) {
            TallylineMethodResultError(result, code.constData(), message.constData());
        });
}

void MethodReply::success(const QJsonValue& value) const
{
    // std::exchange marks the reply answered and returns the old flag in one step, so a second
    // answer sees true and returns.
    if (std::exchange(state_->answered, true))
        return;
    state_->success(jsonText(value));
}

void MethodReply::error(const char* code, const QString& message) const
{
    if (std::exchange(state_->answered, true))
        return;
    state_->error(QByteArray(code), message.toUtf8());
}

bool MethodReply::answered() const
{
    return state_->answered;
}

} // namespace tallyline::plugins
