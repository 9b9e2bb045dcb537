#pragma once

#include "analysis/time_options.h"
#include "analysis/tool_model.h"

namespace tallyline {

// The one tool of this program: its texts, its timesheet input with the built-in
// sample, and its nine fields.
extern const ToolDescriptor timesheetTool;

} // namespace tallyline
