#pragma once

#include "analysis/descriptor_and_result.h"
#include "analysis/timesheet_tally.h"

#include <string>
#include <vector>

namespace tallyline {

// The five headline figures of a run; with rounding on, the rounded billable hours
// follow the billable hours.
std::vector<Metric> buildMetrics(const RunTotals& totals, std::size_t entriesToFixCount, const Rounding& rounding = {});

// The summary under the metrics: the totals, the entries to fix, and the rounding rule
// when it is on.
std::vector<KeyedText> buildSummary(
    const RunTotals& totals, std::size_t clientGroups, std::size_t entriesToFixCount, const Rounding& rounding = {});

// The summary's sentences in English, joined by a space.
std::string summaryText(const std::vector<KeyedText>& sentences);

} // namespace tallyline
