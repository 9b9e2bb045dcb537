#pragma once

// The store behind the secure-storage channel: the desktop's keyring in the program,
// a double in the tests.

#include <QString>

#include <functional>

namespace tallyline::plugins {

struct KeychainOutcome {
    enum class Status { done, notFound, failed };
    Status status = Status::failed;
    QString value; // the text read, for a read that is done
    QString message; // why it failed, for diagnostics only; never holds the value
};

class KeychainBackend {
public:
    using Done = std::function<void(const KeychainOutcome&)>;

    virtual ~KeychainBackend() = default;

    // Each calls `done` at most once, on the calling thread, and may never call it at
    // all: a keyring waiting for a password prompt does not answer.
    virtual void read(const QString& key, Done done) = 0;
    virtual void write(const QString& key, const QString& value, Done done) = 0;
    virtual void remove(const QString& key, Done done) = 0;
};

} // namespace tallyline::plugins
