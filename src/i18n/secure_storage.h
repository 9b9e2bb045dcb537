#pragma once

// The per-user secure store the interface language is kept in. The app reaches the
// platform's store through the engine's message channels; tests hand in a double.

#include <QString>

#include <functional>
#include <optional>

namespace tallyline {

class SecureStorage {
public:
    using ReadDone = std::function<void(std::optional<QString>)>;

    virtual ~SecureStorage() = default;

    // Calls `done` once, on the UI thread, with the stored text, or with nothing when
    // the key was never written or the store could not be read. A store that never
    // answers is tolerated by its callers, which give up after a while.
    virtual void read(const QString& key, ReadDone done) = 0;

    // Stores the text under the key. Whether that worked is not reported: the only
    // caller carries on either way.
    virtual void write(const QString& key, const QString& value) = 0;
};

} // namespace tallyline
