#include "analysis/duplicate_check.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"
#include "analysis/side_by_side.h"
#include "text/unicode_text.h"

#include <algorithm>
#include <bit>
#include <span>

namespace tallyline {

namespace {

// Overlaps of a minute or less are the rounding of two trackers' clocks, not time
// billed twice.
constexpr std::int64_t overlapToleranceSeconds = 60;

// Below this many logged entries the check runs in one thread: a second one would cost
// more to start than it saves.
constexpr std::size_t minEntriesForTwoThreads = 16384;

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
        std::bit_cast<std::uint64_t>(entry.hours), entry.hasSpan, entry.hasSpan ? entry.span.start : 0,
        entry.hasSpan ? entry.span.end : 0, entry.billable, std::bit_cast<std::uint64_t>(entry.rate)};
}

std::uint64_t hashOf(const CopyKey& key)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint64_t part :
        {std::uint64_t(key.person), std::uint64_t(key.client), std::uint64_t(key.project), std::uint64_t(key.task),
            std::uint64_t(key.description), std::uint64_t(key.day), key.hours, std::uint64_t(key.start),
            std::uint64_t(key.end), std::uint64_t(key.hasSpan) | std::uint64_t(key.billable) << 1, key.rate}) {
        hash ^= part + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        hash *= 0xff51afd7ed558ccdull;
    }
    return hash;
}

std::string rowText(std::int64_t rowNumber)
{
    return std::to_string(rowNumber);
}

// The items 0..count-1 in the order of their keys, items of one key in index order, and
// where each key's run ends in that order: a counting sort, which the checks use to
// put entries by hash part and by person in two sequential passes. `keyOf` gives an
// item's key, or nothing for an item left out.
struct KeyRuns {
    std::vector<std::size_t> order;
    std::vector<std::size_t> ends;
};

template <typename KeyOf>
KeyRuns runsByKey(std::size_t count, std::size_t keyCount, KeyOf keyOf)
{
    KeyRuns runs;
    runs.ends.assign(keyCount, 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::optional<std::size_t> key = keyOf(i)) {
            if (*key >= runs.ends.size())
                runs.ends.resize(*key + 1, 0);
            ++runs.ends[*key];
        }
    }
    std::size_t placed = 0;
    for (std::size_t& end : runs.ends)
        end = placed += end;
    runs.order.resize(placed);
    std::vector<std::size_t> next(runs.ends.size(), 0);
    for (std::size_t key = 1; key < next.size(); ++key)
        next[key] = runs.ends[key - 1];
    for (std::size_t i = 0; i < count; ++i) {
        if (const std::optional<std::size_t> key = keyOf(i))
            runs.order[next[*key]++] = i;
    }
    return runs;
}

// Each entry equal to an earlier one, with the first entry it repeats, in row order.
// Equal entries have equal hashes, so the entries are first split by the top bits of
// their hash into parts small enough for a table that stays in the cache; one table
// over every entry would miss the cache on nearly every probe.
std::vector<std::pair<std::size_t, std::size_t>> copiesOf(const std::vector<LoggedEntry>& entries)
{
    constexpr std::size_t entriesPerPart = 4096;
    const int partBits = std::bit_width(std::min<std::size_t>(entries.size() / entriesPerPart, 255));
    const auto partOf = [&](std::uint64_t hash) { return partBits == 0 ? 0 : hash >> (64 - partBits); };
    std::vector<std::uint64_t> hashes(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        hashes[i] = hashOf(copyKeyOf(entries[i]));
    const KeyRuns parts = runsByKey(entries.size(), std::size_t(1) << partBits,
        [&](std::size_t i) { return std::optional<std::size_t>(partOf(hashes[i])); });

    std::vector<std::pair<std::size_t, std::size_t>> copyOf;
    // Each part's entries with their hashes side by side, so that its probes stay in the
    // cache; and an open-addressed table of the first entry of each key in the part, by
    // its position in the part plus one (0 is empty). A key is compared only where the
    // hashes agree.
    struct Hashed {
        std::uint64_t hash;
        std::size_t index;
    };
    std::vector<Hashed> inPart;
    std::vector<std::uint32_t> firstOf;
    std::size_t partBegin = 0;
    for (const std::size_t partEnd : parts.ends) {
        inPart.clear();
        for (std::size_t place = partBegin; place < partEnd; ++place)
            inPart.push_back({hashes[parts.order[place]], parts.order[place]});
        partBegin = partEnd;
        const std::size_t slots = std::bit_ceil(std::max<std::size_t>(16, inPart.size() * 2));
        firstOf.assign(slots, 0);
        for (std::size_t position = 0; position < inPart.size(); ++position) {
            const Hashed& entry = inPart[position];
            for (std::size_t slot = entry.hash & (slots - 1);; slot = (slot + 1) & (slots - 1)) {
                if (firstOf[slot] == 0) {
                    firstOf[slot] = static_cast<std::uint32_t>(position + 1);
                    break;
                }
                const Hashed& first = inPart[firstOf[slot] - 1];
                if (first.hash == entry.hash && copyKeyOf(entries[first.index]) == copyKeyOf(entries[entry.index])) {
                    copyOf.emplace_back(entry.index, first.index);
                    break;
                }
            }
        }
    }
    std::sort(copyOf.begin(), copyOf.end());
    return copyOf;
}

// Marks each entry equal to an earlier one, and returns the finding and rows for them.
std::vector<bool> findCopies(
    const std::vector<LoggedEntry>& entries, const ComparedFields& compared, DuplicateCheck& check)
{
    std::vector<bool> isCopy(entries.size(), false);
    const std::vector<std::pair<std::size_t, std::size_t>> copyOf = copiesOf(entries);
    for (const auto& [copyIndex, firstIndex] : copyOf)
        isCopy[copyIndex] = true;
    const std::size_t copies = copyOf.size();
    double hours = 0;
    double value = 0;
    bool certain = false;
    for (const auto& [copyIndex, firstIndex] : copyOf) {
        const LoggedEntry& copy = entries[copyIndex];
        // Two identical half-hour calls happen; two identical calls with the same times
        // or the same note do not.
        const bool high = copy.billable && (compared.startAndEnd || compared.description);
        certain = certain || high;
        if (copy.billable) {
            hours += copy.hours;
            value += copy.value;
        }
        check.rows.push_back(
            {copy.tableRow, {result_texts::loggedTwiceProblem, {{"row", rowText(entries[firstIndex].rowNumber)}}},
                high ? Severity::high : Severity::medium});
    }
    if (copies > 0) {
        check.findings.push_back(
            keyedFinding(certain ? Severity::high : Severity::medium, {result_texts::loggedTwiceTitle},
                {result_texts::copiesDetail,
                    {{"n", std::to_string(copies)}, {"hours", formatFixed(hours, 2)}, {"value", formatMoney(value)}}},
                formatMoney(value)));
    }
    return isCopy;
}

double rateOf(const LoggedEntry& entry)
{
    return entry.hours != 0 ? entry.value / entry.hours : 0;
}

// When, and which entry: compact, so that the ordering and the sweep stay in the cache;
// the entry itself is read only for a pair that overlaps.
struct Timed {
    std::int64_t start;
    std::int64_t end;
    std::size_t index;
};

// The entries with a start and an end, one person's after another's, each person's by
// start, and where each person's run ends. The counting sort puts them by person in row
// order; exports list a person's entries in time order, so most runs are sorted already
// and the sort is only for those that are not. Copies are among them: which entries
// are copies is found at the same time, and the sweep passes over them.
struct OrderedSpans {
    std::vector<Timed> timed;
    std::vector<std::size_t> personEnds;
};

OrderedSpans orderSpans(const std::vector<LoggedEntry>& entries)
{
    KeyRuns people = runsByKey(entries.size(), 0, [&](std::size_t i) {
        return entries[i].hasSpan ? std::optional<std::size_t>(entries[i].person) : std::nullopt;
    });
    OrderedSpans spans{.personEnds = std::move(people.ends)};
    std::vector<Timed>& timed = spans.timed;
    timed.reserve(people.order.size());
    for (const std::size_t i : people.order)
        timed.push_back({entries[i].span.start, entries[i].span.end, i});
    const auto byStart
        = [](const Timed& a, const Timed& b) { return a.start != b.start ? a.start < b.start : a.index < b.index; };
    std::size_t runBegin = 0;
    for (const std::size_t runEnd : spans.personEnds) {
        if (!std::is_sorted(timed.begin() + runBegin, timed.begin() + runEnd, byStart))
            std::sort(timed.begin() + runBegin, timed.begin() + runEnd, byStart);
        runBegin = runEnd;
    }
    return spans;
}

// The pairs of one person's entries, copies left out, that share more than the
// tolerance, and the finding and rows for them.
void findOverlaps(const std::vector<LoggedEntry>& entries, const OrderedSpans& spans, const std::vector<bool>& isCopy,
    DuplicateCheck& check)
{
    const std::vector<Timed>& timed = spans.timed;
    const std::vector<std::size_t>& personEnds = spans.personEnds;
    std::size_t pairs = 0;
    std::size_t twoClients = 0;
    double doubleHours = 0;
    double doubleValue = 0;
    Severity worst = Severity::info;
    // The earlier spans of the current person that have not yet ended.
    std::vector<const Timed*> open;
    std::size_t person = 0;
    for (std::size_t position = 0; position < timed.size(); ++position) {
        const Timed& current = timed[position];
        if (position == personEnds[person]) {
            open.clear();
            while (personEnds[person] == position)
                ++person;
        }
        if (isCopy[current.index])
            continue;
        std::erase_if(open, [&](const Timed* other) { return other->end - current.start <= overlapToleranceSeconds; });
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
                {billedToTwo ? result_texts::overlapsTwoClientsProblem : result_texts::overlapsProblem,
                    {{"row", rowText(other.rowNumber)}}},
                severity});
        }
        open.push_back(&current);
    }
    if (pairs == 0)
        return;
    namespace texts = result_texts;
    const CountedText& text = worst != Severity::high ? texts::pairsOneBillableDetail
        : twoClients > 0                              ? texts::pairsBilledToTwoDetail
                                                      : texts::pairsBilledTwiceDetail;
    KeyedText detail(text, {{"n", std::to_string(pairs)}});
    if (worst == Severity::high) {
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
    const std::size_t hash = hashText(text);
    if (const auto written = written_.find(text, hash)) {
        number = *written;
    } else {
        const std::string folded = lowerCase(trimText(text));
        if (!folded.empty()) {
            const std::size_t foldedHash = hashText(folded);
            if (const auto known = numbers_.find(folded, foldedHash)) {
                number = *known;
            } else {
                number = static_cast<std::uint32_t>(numbers_.size() + 1);
                numbers_.add(folded, foldedHash, number);
            }
        }
        written_.add(text, hash, number);
    }
    last.text.assign(text);
    last.number = number;
    last.set = true;
    return number;
}

std::uint32_t EntryLog::numberOfGroup(NameKind kind, std::size_t group, std::string_view text)
{
    std::vector<GroupNumber>& numbers = groupNumbers_[static_cast<std::size_t>(kind)];
    if (group >= numbers.size())
        numbers.resize(group + 1);
    GroupNumber& known = numbers[group];
    if (known.numberPlusOne == 0)
        known = {.numberPlusOne = numberOf(kind, text) + 1, .textLength = static_cast<std::uint32_t>(text.size())};
    else if (known.textLength != text.size())
        return numberOf(kind, text);
    return known.numberPlusOne - 1;
}

DuplicateCheck checkDuplicates(const EntryLog& log, const ComparedFields& compared)
{
    DuplicateCheck check;
    const std::vector<LoggedEntry>& entries = log.entries();
    std::vector<bool> isCopy;
    // The two take about as long on a large log, and neither needs the other.
    const OrderedSpans spans = runSideBySide(
        entries.size() >= minEntriesForTwoThreads, [&] { return orderSpans(entries); },
        [&] { isCopy = findCopies(entries, compared, check); });
    findOverlaps(entries, spans, isCopy, check);
    return check;
}

} // namespace tallyline
