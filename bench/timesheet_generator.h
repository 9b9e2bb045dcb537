#pragma once

#include <cstddef>
#include <string>

namespace tallyline::bench {

// A realistic timesheet export, the same bytes on every run: a header and rows of date,
// client, project, person, hours in several spellings, billable flag, rate and a free-text
// description (some quoted, with commas and doubled quotes), stopping before `maxBytes`
// or at 200000 data rows, whichever comes first.
std::string generateTimesheetCsv(std::size_t maxBytes);

inline constexpr std::size_t largestUserFile = 20971520;

} // namespace tallyline::bench
