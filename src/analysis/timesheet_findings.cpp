#include "analysis/timesheet_findings.h"

#include "analysis/number_format.h"

#include <algorithm>
#include <string>

namespace tallyline {

std::vector<Finding> buildFindings(
    const EntryPass& pass, std::size_t longDays, const TimesheetOptions& options, std::vector<Finding> leading)
{
    std::vector<Finding> findings = std::move(leading);
    const std::size_t withoutClient = pass.totals.noClientEntries;
    if (withoutClient > 0) {
        findings.push_back({Severity::high, "Billable time without a client",
            std::to_string(withoutClient) + " entries are billable but have no client, so they will be missed on invoices.",
            std::nullopt});
    }
    if (pass.totals.zeroRateEntries > 0) {
        findings.push_back({Severity::medium, "Billable time without a rate",
            std::to_string(pass.totals.zeroRateEntries)
                + " billable entries have no rate. Set a default rate or add rates to value them.",
            std::nullopt});
    }
    if (longDays > 0) {
        findings.push_back({Severity::medium, "Very long days",
            std::to_string(longDays) + " person-days have more than " + formatFixed(options.longDayThreshold, 0)
                + " hours: check for double entries.",
            std::nullopt});
    }
    const double share = billableShare(pass.totals);
    if (pass.totals.loggedHours > 0 && share < 0.6) {
        findings.push_back({Severity::low, "Low billable share",
            "Only " + formatPercent(share) + " of logged time is billable.", std::nullopt});
    }
    for (const auto& [name, totals] : pass.clients.inOrder()) {
        if (totals.value > 0 && name != noClientGroup) {
            findings.push_back({Severity::info, name + ": ready to invoice",
                formatFixed(totals.billableHours, 2) + " billable hours.", formatMoney(totals.value)});
        }
    }
    std::stable_sort(findings.begin(), findings.end(),
        [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    return findings;
}

} // namespace tallyline
