#include "analysis/duplicate_check.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <bit>

namespace tallyline {

namespace {

// Overlaps of a minute or less are the rounding of two trackers' clocks, not time
// billed twice.
constexpr std::int64_t overlapToleranceSeconds = 60;

// Everything that makes two entries the same, hours compared as read ("02:30:00" and
// "2.5" are one value).
struct CopyKey {
    std::uint32_t person, client, project, task, description;
    std::int64_t day;
    std::uint64_t hours;
    bool hasSpan;
    std::int64_t start, end;
    bool billable;
    std::uint64_t rate;
    bool operator==(const CopyKey&) const = default;
};

CopyKey copyKeyOf(const LoggedEntry& entry)
{
    return {entry.person, entry.client, entry.project, entry.task, entry.description, entry.day,
        std::bit_cast<std::uint64_t>(entry.hours), entry.span.has_value(), entry.span ? entry.span->start : 0,
        entry.span ? entry.span->end : 0, entry.billable, std::bit_cast<std::uint64_t>(entry.rate)};
}

std::uint64_t hashOf(const CopyKey& key)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint64_t part : {std::uint64_t(key.person), std::uint64_t(key.client), std::uint64_t(key.project),
             std::uint64_t(key.task), std::uint64_t(key.description), std::uint64_t(key.day), key.hours,
             std::uint64_t(key.start), std::uint64_t(key.end),
             std::uint64_t(key.hasSpan) | std::uint64_t(key.billable) << 1, key.rate}) {
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        hash *= 0xff51afd7ed558ccdull;
    }
    return hash;
}

std::string rowText(std::int64_t rowNumber)
{
    return std::to_string(rowNumber);
}

// Marks each entry equal to an earlier one, and returns the finding and rows for them.
std::vector<bool> findCopies(const std::vector<LoggedEntry>& entries, const ComparedFields& compared,
    DuplicateCheck& check)
{
    std::vector<bool> isCopy(entries.size(), false);
    // An open-addressed table of the first entry of each key, found by the key's hash;
    // the keys themselves are compared only where the hashes match.
    std::size_t slots = 16;
    while (slots < entries.size() * 2)
        slots *= 2;
    std::vector<std::uint32_t> firstOf(slots, 0); // entry index + 1; 0 is empty
    std::vector<std::uint64_t> hashes(entries.size());
    // Each copy with the first entry it repeats, in row order.
    std::vector<std::pair<std::size_t, std::size_t>> copyOf;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CopyKey key = copyKeyOf(entries[i]);
        hashes[i] = hashOf(key);
        for (std::size_t slot = hashes[i] & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
            if (firstOf[slot] == 0) {
                firstOf[slot] = static_cast<std::uint32_t>(i + 1);
                break;
            }
            const std::size_t first = firstOf[slot] - 1;
            if (hashes[first] == hashes[i] && copyKeyOf(entries[first]) == key) {
                isCopy[i] = true;
                copyOf.emplace_back(i, first);
                break;
            }
        }
    }
    std::size_t copies = 0;
    double hours = 0;
    double value = 0;
    bool certain = false;
    for (const auto& [copyIndex, firstIndex] : copyOf) {
        const LoggedEntry& copy = entries[copyIndex];
        ++copies;
        // Two identical half-hour calls happen; two identical calls with the same times
        // or the same note do not.
        const bool high = copy.billable && (compared.startAndEnd || compared.description);
        certain = certain || high;
        if (copy.billable) {
            hours += copy.hours;
            value += copy.value;
        }
        check.rows.push_back({copy.tableRow, "Logged twice: same as row " + rowText(entries[firstIndex].rowNumber),
            high ? Severity::high : Severity::medium});
    }
    if (copies > 0) {
        check.findings.push_back(keyedFinding(certain ? Severity::high : Severity::medium,
            {result_texts::loggedTwiceTitle},
            {copies == 1 ? result_texts::oneCopyDetail : result_texts::copiesDetail,
                {{"n", std::to_string(copies)}, {"hours", formatFixed(hours, 2)}, {"value", formatMoney(value)}}},
            formatMoney(value)));
    }
    return isCopy;
}

double rateOf(const LoggedEntry& entry)
{
    return entry.hours != 0 ? entry.value / entry.hours : 0;
}

void findOverlaps(const std::vector<LoggedEntry>& entries, const std::vector<bool>& isCopy, DuplicateCheck& check)
{
    // Compact, so the sort and the sweep stay in the cache: whose, when, and which entry;
    // the entry itself is read only for a pair that overlaps.
    struct Timed {
        std::uint32_t person;
        std::int64_t start;
        std::int64_t end;
        std::size_t index;
    };
    std::vector<Timed> timed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].span && !isCopy[i])
            timed.push_back({entries[i].person, entries[i].span->start, entries[i].span->end, i});
    }
    std::sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
        return a.person != b.person ? a.person < b.person : a.start != b.start ? a.start < b.start : a.index < b.index;
    });

    std::size_t pairs = 0;
    std::size_t twoClients = 0;
    double doubleHours = 0;
    double doubleValue = 0;
    Severity worst = Severity::info;
    // The earlier spans of the current person that have not yet ended.
    std::vector<const Timed*> open;
    for (std::size_t position = 0; position < timed.size(); ++position) {
        const Timed& current = timed[position];
        if (position > 0 && timed[position - 1].person != current.person)
            open.clear();
        std::erase_if(
            open, [&](const Timed* other) { return other->end - current.start <= overlapToleranceSeconds; });
        for (const Timed* otherSpan : open) {
            const std::int64_t shared = std::min(current.end, otherSpan->end) - current.start;
            if (shared <= overlapToleranceSeconds)
                continue;
            const LoggedEntry& entry = entries[current.index];
            const LoggedEntry& other = entries[otherSpan->index];
            ++pairs;
            const bool otherClient = entry.client != other.client;
            Severity severity = Severity::info;
            if (entry.billable && other.billable) {
                severity = Severity::high;
                const double hours = static_cast<double>(shared) / 3600;
                doubleHours += hours;
                doubleValue += hours * std::min(rateOf(entry), rateOf(other));
                if (otherClient)
                    ++twoClients;
            } else if (entry.billable || other.billable) {
                severity = Severity::medium;
            }
            worst = std::min(worst, severity);
            const bool billedToTwo = severity == Severity::high && otherClient;
            check.rows.push_back({entry.tableRow,
                "Overlaps row " + rowText(other.rowNumber) + (billedToTwo ? ": billed to two clients" : ""), severity});
        }
        open.push_back(&current);
    }
    if (pairs == 0)
        return;
    namespace texts = result_texts;
    const bool one = pairs == 1;
    KeyedText detail{.key = one ? texts::onePairOneBillableDetail : texts::pairsOneBillableDetail,
        .values = {{"n", std::to_string(pairs)}}};
    if (worst == Severity::high) {
        detail.key = twoClients > 0 ? (one ? texts::onePairBilledToTwoDetail : texts::pairsBilledToTwoDetail)
                                    : (one ? texts::onePairBilledTwiceDetail : texts::pairsBilledTwiceDetail);
        detail.values.insert(
            detail.values.end(), {{"hours", formatFixed(doubleHours, 2)}, {"value", formatMoney(doubleValue)}});
        if (twoClients > 0)
            detail.values.emplace_back("clients", std::to_string(twoClients));
    }
    check.findings.push_back(keyedFinding(worst, {texts::overlapsTitle}, std::move(detail),
        worst == Severity::high ? std::optional<std::string>(formatMoney(doubleValue)) : std::nullopt));
}

} // namespace

std::uint32_t EntryLog::numberOf(NameKind kind, std::string_view text)
{
    Last& last = last_[static_cast<std::size_t>(kind)];
    if (last.set && last.text == text)
        return last.number;
    std::uint32_t number = 0;
    if (const auto written = written_.find(text); written != written_.end()) {
        number = written->second;
    } else {
        const std::string folded = lowerCase(trimText(text));
        if (!folded.empty())
            number = numbers_.try_emplace(folded, static_cast<std::uint32_t>(numbers_.size() + 1)).first->second;
        written_.emplace(std::string(text), number);
    }
    last.text.assign(text);
    last.number = number;
    last.set = true;
    return number;
}

std::uint32_t EntryLog::numberOfGroup(NameKind kind, std::size_t group, std::string_view text)
{
    std::vector<std::uint32_t>& numbers = groupNumbers_[static_cast<std::size_t>(kind)];
    if (group >= numbers.size())
        numbers.resize(group + 1, 0);
    if (numbers[group] == 0)
        numbers[group] = numberOf(kind, text) + 1;
    return numbers[group] - 1;
}

DuplicateCheck checkDuplicates(const EntryLog& log, const ComparedFields& compared)
{
    DuplicateCheck check;
    const std::vector<bool> isCopy = findCopies(log.entries(), compared, check);
    findOverlaps(log.entries(), isCopy, check);
    return check;
}

} // namespace tallyline
