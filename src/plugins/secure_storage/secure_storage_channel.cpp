/*
 * Checks each secure-storage call's method and key, starts its time limit, then hands the key
 * (and, for a write, the value) to the backend. The backend's outcome and the timer share one
 * MethodReply, so whichever answers first is sent and the other is dropped. A malformed call is
 * answered with an error at once and reaches neither the timer nor the store.
 */
#include "plugins/secure_storage/secure_storage_channel.h"

#include "engine/plugin_channels.h"
#include "plugins/common/json_text.h"

#include <QTimer>

namespace tallyline::plugins {

namespace {

constexpr char kStoreFailed[] = "store_failed";
constexpr char kTimedOut[] = "timed_out";

// A key must be a non-empty text, a value any text.
std::optional<QString> textMember(const QJsonObject& arguments, const char* name)
{
    const QJsonValue member = arguments.value(QLatin1String(name));
    // A missing member, null or a number all give nothing; an empty string is returned as it is,
    // and the caller decides whether empty is allowed.
    return member.isString() ? std::optional(member.toString()) : std::nullopt;
}

// The store's answer becomes the call's: found text, null for a key never written or
// an entry that is gone, an error otherwise.
KeychainBackend::Done answerWith(const MethodReply& reply, bool readsValue)
{
    return [reply, readsValue](const KeychainOutcome& outcome) {
        switch (outcome.status) {
        case KeychainOutcome::Status::done:
            // A finished write or delete answers null, the same as a delete of an entry that was
            // never there.
            reply.success(readsValue ? QJsonValue(outcome.value) : QJsonValue());
            return;
        case KeychainOutcome::Status::notFound:
            reply.success(QJsonValue());
            return;
        case KeychainOutcome::Status::failed:
            reply.error(kStoreFailed, outcome.message);
            return;
        }
    };
}

} // namespace

SecureStorageChannel::SecureStorageChannel(
    std::unique_ptr<KeychainBackend> backend, std::chrono::milliseconds timeLimit, QObject* parent)
    : QObject(parent)
    , backend_(std::move(backend))
    , timeLimit_(timeLimit)
{ }

void SecureStorageChannel::handle(const QByteArray& method, const char* argumentsJson, const MethodReply& reply)
{
    const bool known = method == TALLYLINE_SECURE_STORAGE_READ || method == TALLYLINE_SECURE_STORAGE_WRITE
        || method == TALLYLINE_SECURE_STORAGE_DELETE;
    if (!known) {
        reply.error(
            TALLYLINE_ERROR_UNKNOWN_METHOD, QStringLiteral("Unknown method \"%1\".").arg(QString::fromUtf8(method)));
        return;
    }
    const std::optional<QJsonObject> arguments = argumentObject(argumentsJson);
    // Arguments that are not a JSON object end here just like a missing or non-text key.
    const std::optional<QString> key = arguments ? textMember(*arguments, "key") : std::nullopt;
    if (!key || key->isEmpty()) {
        reply.error(TALLYLINE_ERROR_BAD_ARGUMENTS, QStringLiteral("A non-empty text \"key\" is required."));
        return;
    }

    if (method == TALLYLINE_SECURE_STORAGE_READ) {
        startTimeLimit(reply);
        backend_->read(*key, answerWith(reply, true));
    } else if (method == TALLYLINE_SECURE_STORAGE_DELETE) {
        startTimeLimit(reply);
        backend_->remove(*key, answerWith(reply, false));
    } else {
        // Only a write needs a value, and unlike the key it may be empty.
        const std::optional<QString> value = textMember(*arguments, "value");
        if (!value) {
            reply.error(TALLYLINE_ERROR_BAD_ARGUMENTS, QStringLiteral("A text \"value\" is required."));
            return;
        }
        startTimeLimit(reply);
        backend_->write(*key, *value, answerWith(reply, false));
    }
}

// The channel is the timer's context, so a timer still pending when the channel is deleted never
// fires; the copied reply keeps the shared state alive until it does.
void SecureStorageChannel::startTimeLimit(const MethodReply& reply)
{
    // Whichever comes first answers: the store or this timer. The store's late answer
    // is dropped by the reply.
    QTimer::singleShot(timeLimit_, this,
        [reply] { reply.error(kTimedOut, QStringLiteral("The secure storage did not answer in time.")); });
}

} // namespace tallyline::plugins
