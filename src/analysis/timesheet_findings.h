#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/timesheet_tally.h"

#include <vector>

namespace tallyline {

// The findings of a run, most severe first; equal severities keep the order in which
// they were found. `leading` findings count as found first.
std::vector<Finding> buildFindings(const TimesheetTally& pass, std::size_t longDays, const TimesheetOptions& options,
    std::vector<Finding> leading = {});

} // namespace tallyline
