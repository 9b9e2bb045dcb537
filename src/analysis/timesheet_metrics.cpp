#include "analysis/timesheet_metrics.h"

#include "analysis/number_format.h"
#include "analysis/rounding.h"

namespace tallyline {

namespace {

Tone shareTone(double share)
{
    if (share >= 0.7)
        return Tone::good;
    if (share >= 0.5 && share < 0.7)
        return Tone::warn;
    return Tone::bad;
}

} // namespace

std::vector<Metric> buildMetrics(const RunTotals& totals, std::size_t fixRowCount, const Rounding& rounding)
{
    const double share = billableShare(totals);
    std::vector<Metric> metrics{
        {"Hours logged", formatFixed(totals.loggedHours, 2), Tone::neutral},
        {"Billable hours", formatFixed(totals.billableHours, 2), Tone::neutral},
        {"Billable share", formatPercent(share), shareTone(share)},
        {"Value to invoice", formatMoney(totals.value), Tone::good},
        {"Entries to fix", std::to_string(fixRowCount), fixRowCount > 0 ? Tone::warn : Tone::good},
    };
    if (rounding.isOn())
        metrics.insert(metrics.begin() + 2,
            Metric{"Billable hours (rounded)", formatFixed(totals.roundedBillableHours, 2), Tone::neutral});
    return metrics;
}

std::string buildSummary(
    const RunTotals& totals, std::size_t clientGroups, std::size_t fixRowCount, const Rounding& rounding)
{
    std::string summary = formatFixed(totals.loggedHours, 2) + " hours logged, " + formatFixed(totals.billableHours, 2)
        + " billable (" + formatPercent(billableShare(totals)) + "), worth " + formatMoney(totals.value) + " across "
        + std::to_string(clientGroups) + " clients. ";
    if (fixRowCount > 0)
        summary += std::to_string(fixRowCount) + " entries need a look before you invoice.";
    else
        summary += "No entries need fixing.";
    if (rounding.isOn())
        summary += " " + roundingSentence(rounding);
    return summary;
}

} // namespace tallyline
