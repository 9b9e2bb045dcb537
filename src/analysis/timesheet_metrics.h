#pragma once

#include "analysis/entry_pass.h"
#include "analysis/tool_model.h"

#include <string>
#include <vector>

namespace tallyline {

// The five headline figures of a run.
std::vector<Metric> buildMetrics(const RunTotals& totals, std::size_t fixRowCount);

// The one-sentence summary under the metrics.
std::string buildSummary(const RunTotals& totals, std::size_t clientGroups, std::size_t fixRowCount);

} // namespace tallyline
