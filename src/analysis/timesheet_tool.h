#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/time_options.h"

namespace tallyline {

// The one tool of this program: its texts, its timesheet input with the built-in
// sample, and its nine fields.
extern const ToolDescriptor timesheetTool;

} // namespace tallyline
