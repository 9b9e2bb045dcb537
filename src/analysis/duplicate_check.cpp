#include "analysis/duplicate_check.h"

#include "analysis/number_format.h"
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

struct CopyKeyHash {
    std::size_t operator()(const CopyKey& key) const
    {
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&](std::uint64_t value) {
            hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        };
        for (const std::uint64_t part : {std::uint64_t(key.person), std::uint64_t(key.client),
                 std::uint64_t(key.project), std::uint64_t(key.task), std::uint64_t(key.description),
                 std::uint64_t(key.day), key.hours, std::uint64_t(key.start), std::uint64_t(key.end),
                 std::uint64_t(key.hasSpan) | std::uint64_t(key.billable) << 1, key.rate})
            mix(part);
        return static_cast<std::size_t>(hash);
    }
};

std::string rowText(std::int64_t rowNumber)
{
    return std::to_string(rowNumber);
}

// Marks each entry equal to an earlier one, and returns the finding and rows for them.
std::vector<bool> findCopies(const std::vector<LoggedEntry>& entries, const ComparedFields& compared,
    DuplicateCheck& check)
{
    std::vector<bool> isCopy(entries.size(), false);
    std::unordered_map<CopyKey, std::size_t, CopyKeyHash> firsts;
    firsts.reserve(entries.size());
    std::size_t copies = 0;
    double hours = 0;
    double value = 0;
    bool certain = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [first, inserted] = firsts.try_emplace(copyKeyOf(entries[i]), i);
        if (inserted)
            continue;
        isCopy[i] = true;
        const LoggedEntry& copy = entries[i];
        ++copies;
        // Two identical half-hour calls happen; two identical calls with the same times
        // or the same note do not.
        const bool high = copy.billable && (compared.startAndEnd || compared.description);
        certain = certain || high;
        if (copy.billable) {
            hours += copy.hours;
            value += copy.value;
        }
        check.rows.push_back({copy.tableRow, "Logged twice: same as row " + rowText(entries[first->second].rowNumber),
            high ? Severity::high : Severity::medium});
    }
    if (copies > 0) {
        check.findings.push_back({certain ? Severity::high : Severity::medium, "Entries logged twice",
            std::to_string(copies) + (copies == 1 ? " extra copy adds " : " extra copies add ")
                + formatFixed(hours, 2) + " billable hours, worth " + formatMoney(value) + ".",
            formatMoney(value)});
    }
    return isCopy;
}

double rateOf(const LoggedEntry& entry)
{
    return entry.hours != 0 ? entry.value / entry.hours : 0;
}

void findOverlaps(const std::vector<LoggedEntry>& entries, const std::vector<bool>& isCopy, DuplicateCheck& check)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].span && !isCopy[i])
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LoggedEntry& left = entries[a];
        const LoggedEntry& right = entries[b];
        if (left.person != right.person)
            return left.person < right.person;
        if (left.span->start != right.span->start)
            return left.span->start < right.span->start;
        return a < b;
    });

    std::size_t pairs = 0;
    std::size_t twoClients = 0;
    double doubleHours = 0;
    double doubleValue = 0;
    Severity worst = Severity::info;
    // The earlier entries of the current person whose spans have not yet ended.
    std::vector<std::size_t> open;
    for (std::size_t position = 0; position < order.size(); ++position) {
        const LoggedEntry& entry = entries[order[position]];
        if (position > 0 && entries[order[position - 1]].person != entry.person)
            open.clear();
        std::erase_if(open, [&](std::size_t other) {
            return entries[other].span->end - entry.span->start <= overlapToleranceSeconds;
        });
        for (const std::size_t otherIndex : open) {
            const LoggedEntry& other = entries[otherIndex];
            const std::int64_t shared = std::min(entry.span->end, other.span->end) - entry.span->start;
            if (shared <= overlapToleranceSeconds)
                continue;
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
        open.push_back(order[position]);
    }
    if (pairs == 0)
        return;
    std::string detail = std::to_string(pairs) + (pairs == 1 ? " pair" : " pairs") + " of entries overlap";
    if (worst == Severity::high) {
        detail += ": " + formatFixed(doubleHours, 2) + " hours billed twice, worth " + formatMoney(doubleValue)
            + " at the lower rate";
        if (twoClients > 0)
            detail += "; " + std::to_string(twoClients) + " billed to two clients";
        detail += ".";
    } else {
        detail += ", with at most one entry of each billable.";
    }
    check.findings.push_back({worst, "Overlapping entries", std::move(detail),
        worst == Severity::high ? std::optional<std::string>(formatMoney(doubleValue)) : std::nullopt});
}

} // namespace

std::uint32_t EntryLog::numberOf(NameKind kind, std::string_view text)
{
    Last& last = last_[static_cast<std::size_t>(kind)];
    if (last.set && last.text == text)
        return last.number;
    const std::string folded = lowerCase(trimText(text));
    std::uint32_t number = 0;
    if (!folded.empty())
        number = numbers_.try_emplace(folded, static_cast<std::uint32_t>(numbers_.size() + 1)).first->second;
    last.text.assign(text);
    last.number = number;
    last.set = true;
    return number;
}

DuplicateCheck checkDuplicates(const EntryLog& log, const ComparedFields& compared)
{
    DuplicateCheck check;
    const std::vector<bool> isCopy = findCopies(log.entries(), compared, check);
    findOverlaps(log.entries(), isCopy, check);
    return check;
}

} // namespace tallyline
