/*
 * Implements SecureStorage and AssetBundle over QHash maps for the i18n tests, with public fields
 * a test sets before use and inspects afterwards. The reads and writes fields of MemoryStorage
 * choose how it behaves, and it records every write; MemoryAssets records every path it is asked
 * for.
 */
#pragma once

// In-memory stand-ins for the secure storage and the asset folder.

#include "i18n/asset_bundle.h"
#include "i18n/secure_storage.h"

#include <QHash>
#include <QStringList>
#include <QTimer>

#include <utility>
#include <vector>

namespace tallyline::test_support {

// Answers on the next turn of the event loop, as a store behind a message channel does.
class MemoryStorage final : public SecureStorage {
public:
    // answer replies with the stored value or nullopt; fail replies nullopt even when a value is
    // stored; never keeps the callback in unanswered so the test can call it later.
    enum class Reads { answer, fail, never };
    enum class Writes { keep, drop };

    Reads reads = Reads::answer;
    Writes writes = Writes::keep;
    QHash<QString, QString> values;
    // Holds every write in order, including those dropped under Writes::drop.
    std::vector<std::pair<QString, QString>> written;
    std::vector<ReadDone> unanswered;

    void read(const QString& key, ReadDone done) override
    {
        switch (reads) {
        case Reads::answer: {
            std::optional<QString> value;
            if (values.contains(key))
                value = values.value(key);
            QTimer::singleShot(0, [done, value] { done(value); });
            return;
        }
        case Reads::fail:
            QTimer::singleShot(0, [done] { done(std::nullopt); });
            return;
        case Reads::never:
            unanswered.push_back(std::move(done));
            return;
        }
    }

    void write(const QString& key, const QString& value) override
    {
        written.emplace_back(key, value);
        if (writes == Writes::keep)
            values.insert(key, value);
    }
};

class MemoryAssets final : public AssetBundle {
public:
    QHash<QString, QByteArray> files;
    QStringList reads;

    std::optional<QByteArray> read(const QString& path) override
    {
        reads.append(path);
        const auto file = files.constFind(path);
        if (file == files.cend())
            return std::nullopt;
        return *file;
    }
};

} // namespace tallyline::test_support
