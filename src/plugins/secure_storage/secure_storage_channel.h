#pragma once

// The secure-storage channel's methods over a keychain backend, each call with its own
// time limit.

#include "plugins/common/method_reply.h"
#include "plugins/secure_storage/keychain_backend.h"

#include <QObject>

#include <chrono>
#include <memory>

namespace tallyline::plugins {

// A desktop whose keyring is locked shows a password prompt and leaves the call
// waiting for as long as nobody answers it; the program must not wait with it.
inline constexpr std::chrono::milliseconds kSecureStorageTimeLimit{3000};

class SecureStorageChannel final : public QObject {
    Q_OBJECT

public:
    SecureStorageChannel(
        std::unique_ptr<KeychainBackend> backend, std::chrono::milliseconds timeLimit, QObject* parent = nullptr);

    // Answers read, write and delete (see engine/plugin_channels.h); unknown methods,
    // malformed arguments, a failed store and a store that did not answer within the
    // time limit are error replies. Returns at once in every case.
    void handle(const QByteArray& method, const char* argumentsJson, const MethodReply& reply);

private:
    void startTimeLimit(const MethodReply& reply);

    std::unique_ptr<KeychainBackend> backend_;
    std::chrono::milliseconds timeLimit_;
};

} // namespace tallyline::plugins
