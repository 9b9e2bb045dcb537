#pragma once

// Billable hours per day, person, client, project and rate: the totals that rounding
// per day rounds, each belonging to exactly one client, project and person group.

#include "analysis/dates.h"
#include "analysis/insertion_order_index.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

class DayRoundingGroups {
public:
    // Where a day's total is added once rounded: positions in the client, person and
    // project groups (none when the project is unmapped).
    struct Owners {
        std::size_t client = 0;
        std::size_t person = 0;
        std::optional<std::size_t> project;
        // The month or week and client group, with totals by time.
        std::optional<std::size_t> bucket;
    };
    struct Group {
        CalendarDate date;
        std::string person;
        std::string client;
        std::string project;
        double rate = 0;
        Owners owners;
        double hours = 0;
    };

    // Returns the group's position in `inOrder`.
    std::size_t add(const CalendarDate& date, std::string_view person, std::string_view client,
        std::string_view project, double rate, const Owners& owners, double hours);
    // In the order each group first appeared.
    const std::vector<Group>& inOrder() const { return groups_; }

private:
    std::vector<Group> groups_;
    InsertionOrderIndex index_;
};

} // namespace tallyline
