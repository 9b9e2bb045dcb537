/*
 * Decides, for each table row, whether its entry was already invoiced in the billing book, changed
 * since, dated late inside an invoiced period, or absent. Book records of the current key version
 * are queued twice, by content key and by anchor key. Three passes over the entries then share the
 * used and matched flags, so a record claimed in one pass cannot be claimed again. Rows without an
 * entry keep the default notInBook verdict.
 */
#include "analysis/book_matching.h"

#include <string_view>
#include <unordered_map>

namespace tallyline {

namespace {

// The unused records of each key, earliest first, taken from the front.
class RecordQueues {
public:
    void add(const std::string& key, std::uint32_t record) { queues_[key].records.push_back(record); }

    // The cursor only moves forward and never rewinds, because a record once used stays used. Each
    // queue is therefore scanned at most once in total. The caller must mark the returned record
    // as used.
    std::optional<std::uint32_t> take(const std::string& key, const std::vector<bool>& used)
    {
        const auto found = queues_.find(key);
        if (found == queues_.end())
            return std::nullopt;
        Queue& queue = found->second;
        while (queue.next < queue.records.size()) {
            const std::uint32_t record = queue.records[queue.next++];
            if (!used[record])
                return record;
        }
        return std::nullopt;
    }

private:
    struct Queue {
        std::vector<std::uint32_t> records;
        std::size_t next = 0;
    };
    std::unordered_map<std::string, Queue> queues_;
};

bool hasCurrentVersion(const std::string& key)
{
    // A current key begins with the version number followed by a colon.
    const std::string prefix = std::to_string(entryKeyVersion) + ":";
    return std::string_view(key).starts_with(prefix);
}

} // namespace

std::vector<BookVerdict> matchAgainstBook(
    const std::vector<KeyedEntry>& entries, const BookRecords& book, std::size_t rowCount)
{
    // Every entry's tableRow must be below rowCount, because verdicts are indexed by it.
    std::vector<BookVerdict> verdicts(rowCount);
    RecordQueues byContent;
    RecordQueues byAnchor;
    for (std::uint32_t i = 0; i < book.records.size(); ++i) {
        const BilledRecord& record = book.records[i];
        // Skipped records go into neither queue, so they never match.
        if (!hasCurrentVersion(record.keys.content))
            continue;
        byContent.add(record.keys.content, i);
        byAnchor.add(record.keys.anchor, i);
    }
    std::vector<bool> used(book.records.size(), false);
    std::vector<bool> matched(entries.size(), false);

    // 1. The same work: the content matches.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        // When two identical entries meet only one record, the earlier entry takes it and the
        // later one falls through to the anchor and late passes.
        if (const auto record = byContent.take(entries[e].keys.content, used)) {
            used[*record] = true;
            matched[e] = true;
            verdicts[entries[e].tableRow] = {.kind = BookVerdict::Kind::invoiced, .index = *record};
        }
    }
    // 2. The same slot with other content: changed after it was invoiced.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (matched[e])
            continue;
        if (const auto record = byAnchor.take(entries[e].keys.anchor, used)) {
            used[*record] = true;
            matched[e] = true;
            verdicts[entries[e].tableRow] = {.kind = BookVerdict::Kind::changed, .index = *record};
        }
    }
    // 3. New work dated inside a period already invoiced for its client.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const KeyedEntry& entry = entries[e];
        if (matched[e] || !entry.day)
            continue;
        // A late verdict marks no record as used. The first period in book order that holds the
        // day wins, and both bounds count as inside.
        for (std::uint32_t p = 0; p < book.periods.size(); ++p) {
            const InvoicedPeriod& period = book.periods[p];
            if (period.client == entry.client && period.from <= *entry.day && *entry.day <= period.to) {
                verdicts[entry.tableRow] = {.kind = BookVerdict::Kind::late, .index = p};
                break;
            }
        }
    }
    return verdicts;
}

} // namespace tallyline
