#pragma once

#include "analysis/dates.h"
#include "analysis/insertion_order_index.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyline {

// The sums of one client, project or person.
struct GroupTotals {
    double hours = 0;
    double billableHours = 0;
    double value = 0;
    // Billable hours as invoiced when rounding is on.
    double roundedBillableHours = 0;
};

// Groups keyed by text that remember the order in which each key first appeared.
class OrderedGroups {
public:
    GroupTotals& operator[](std::string_view name) { return groups_[indexOf(name)].second; }

    // The position of the group in the order of first appearance, added when new. It
    // stays valid while groups are added, where a reference would not.
    std::size_t indexOf(std::string_view name)
    {
        // Exports list entries in runs of the same client or person; the last group
        // found is tried before hashing.
        if (last_ < groups_.size() && sameText(groups_[last_].first, name))
            return last_;
        const std::size_t hash = hashText(name);
        const auto found = index_.find(hash, [&](std::size_t i) { return sameText(groups_[i].first, name); });
        if (found) {
            last_ = *found;
            return last_;
        }
        last_ = groups_.size();
        index_.add(hash);
        groups_.emplace_back(std::string(name), GroupTotals{});
        return last_;
    }
    GroupTotals& at(std::size_t index) { return groups_[index].second; }
    const std::vector<std::pair<std::string, GroupTotals>>& inOrder() const { return groups_; }
    std::size_t size() const { return groups_.size(); }

private:
    std::vector<std::pair<std::string, GroupTotals>> groups_;
    InsertionOrderIndex index_;
    std::size_t last_ = 0;
};

// Hours per (person, day), in the order each pair first appeared. A person is found by
// their group among the people, which every row has looked up already, so that a row
// costs no second hash of the name; the group of an empty name is also the group of
// the text that stands for it, which the name kept with the day tells apart.
class DayTotals {
public:
    struct Day {
        CalendarDate date;
        std::string person;
        double hours = 0;
    };

    void add(const CalendarDate& date, std::size_t personGroup, std::string_view person, double hours)
    {
        const bool emptyName = person.empty();
        const std::size_t personKey = personGroup * 2 + (emptyName ? 1 : 0);
        // Exports list a day's entries together, so the days of the date last seen are
        // also kept by person, and most rows find theirs without a hash.
        if (!(date == lastDate_)) {
            lastDate_ = date;
            ++lastDateVisit_;
        }
        if (personKey < lastDateDays_.size() && lastDateDays_[personKey].visit == lastDateVisit_) {
            days_[lastDateDays_[personKey].day].hours += hours;
            return;
        }
        const std::size_t hash = (personKey * 0x9E3779B97F4A7C15ULL) ^ static_cast<std::size_t>(dayNumber(date));
        const auto found = index_.find(hash, [&](std::size_t i) {
            return personGroups_[i] == personGroup && days_[i].person.empty() == emptyName && days_[i].date == date;
        });
        std::size_t day = 0;
        if (found) {
            day = *found;
            days_[day].hours += hours;
        } else {
            day = days_.size();
            index_.add(hash);
            personGroups_.push_back(personGroup);
            days_.push_back({date, std::string(person), hours});
        }
        if (personKey >= lastDateDays_.size())
            lastDateDays_.resize(personKey + 1);
        lastDateDays_[personKey] = {lastDateVisit_, day};
    }
    const std::vector<Day>& inOrder() const { return days_; }

private:
    static int dayNumber(const CalendarDate& date) { return (date.year * 100 + date.month) * 100 + date.day; }

    std::vector<Day> days_;
    std::vector<std::size_t> personGroups_; // each day's person's group
    InsertionOrderIndex index_;

    // The days of the date last seen, by person (twice the group, plus one for an empty
    // name); an entry counts only when made in the current visit of that date. Visits
    // start at 1, so that an entry the vector makes when it grows is of none.
    struct LastDateDay {
        std::size_t visit = 0;
        std::size_t day = 0;
    };
    CalendarDate lastDate_;
    std::size_t lastDateVisit_ = 1;
    std::vector<LastDateDay> lastDateDays_;
};

} // namespace tallyline
