#pragma once

// The desktop's keyring through qtkeychain (the Secret Service on Linux, the
// Credential Manager on Windows).

#include "plugins/secure_storage/keychain_backend.h"

namespace tallyline::plugins {

class QtKeychainBackend final : public KeychainBackend {
public:
    // Every entry lives under this service name in the keyring.
    explicit QtKeychainBackend(QString service);

    void read(const QString& key, Done done) override;
    void write(const QString& key, const QString& value, Done done) override;
    void remove(const QString& key, Done done) override;

private:
    QString service_;
};

} // namespace tallyline::plugins
