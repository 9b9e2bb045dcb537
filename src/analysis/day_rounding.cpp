/*
 * Sums billable hours into one group per day, person, client, project and rate, keeping groups in
 * the order they first appear. The five keys are hashed to look up candidates in the
 * insertion-order index, whose callback compares the stored fields, so equal hashes alone never
 * merge two groups. A match adds the hours to that group, and a miss appends a new group.
 */
#include "analysis/day_rounding.h"

#include <bit>
#include <cstdint>

namespace tallyline {

std::size_t DayRoundingGroups::add(const CalendarDate& date, std::string_view person, std::string_view client,
    std::string_view project, double rate, const Owners& owners, double hours)
{
    // The date as one number: 2026-11-02 gives (2026*100+11)*100+2 = 20261102.
    const auto day = static_cast<std::size_t>((date.year * 100 + date.month) * 100 + date.day);
    std::size_t hash = hashText(person);
    // Zero of either sign is one rate.
    const double rateKey = rate == 0 ? 0.0 : rate;
    for (const std::size_t part : {hashText(client), hashText(project), std::bit_cast<std::size_t>(rateKey), day})
        hash = hash * 31 + part;
    // A NaN rate equals nothing, so each such entry is a group of its own.
    const auto found = index_.find(hash, [&](std::size_t i) {
        const Group& group = groups_[i];
        return group.date == date && group.rate == rate && group.person == person && group.client == client
            && group.project == project;
    });
    if (found) {
        groups_[*found].hours += hours;
        return *found;
    }
    index_.add(hash);
    groups_.push_back({.date = date,
        .person = std::string(person),
        .client = std::string(client),
        .project = std::string(project),
        .rate = rate,
        .owners = owners,
        .hours = hours});
    return groups_.size() - 1;
}

} // namespace tallyline
