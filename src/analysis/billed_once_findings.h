#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/timesheet_tally.h"

#include <vector>

namespace tallyline {

// The findings on time that would be billed twice or wrongly: entries invoiced before,
// several currencies added into one value, and the rows the user left out. Each
// appears only when it has something to say.
std::vector<Finding> billedOnceFindings(const BilledOnceNotes& notes);

} // namespace tallyline
