/*
 * Gathers a run's findings: the leading ones first, then warnings drawn from the tally's counts,
 * then one invoice-ready note per named client with value, and finally a stable sort by severity.
 */
#include "analysis/timesheet_findings.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"

#include <algorithm>
#include <string>

namespace tallyline {

std::vector<Finding> buildFindings(
    const TimesheetTally& pass, std::size_t longDays, const TimesheetOptions& options, std::vector<Finding> leading)
{
    namespace texts = result_texts;
    std::vector<Finding> findings = std::move(leading);
    const std::size_t withoutClient = pass.totals.noClientEntries;
    if (withoutClient > 0) {
        findings.push_back(keyedFinding(
            Severity::high, {texts::noClientTitle}, {texts::noClientDetail, {{"n", std::to_string(withoutClient)}}}));
    }
    if (pass.totals.zeroRateEntries > 0) {
        findings.push_back(keyedFinding(Severity::medium, {texts::noRateTitle},
            {texts::noRateDetail, {{"n", std::to_string(pass.totals.zeroRateEntries)}}}));
    }
    if (longDays > 0) {
        findings.push_back(keyedFinding(Severity::medium, {texts::longDaysTitle},
            {texts::longDaysDetail,
                {{"n", std::to_string(longDays)}, {"threshold", formatFixed(options.longDayThreshold, 0)}}}));
    }
    const double share = billableShare(pass.totals);
    // Skipped when nothing was logged, since the share is then 0 and would always read as low. A
    // share below 0.6, such as 0.55, is reported as 55.0.
    if (pass.totals.loggedHours > 0 && share < 0.6) {
        findings.push_back(keyedFinding(
            Severity::low, {texts::lowShareTitle}, {texts::lowShareDetail, {{"n", formatFixed(share * 100, 1)}}}));
    }
    for (const auto& [name, totals] : pass.clients.inOrder()) {
        // Clients whose value is zero, negative or NaN get no note, and neither does the group of
        // entries without a client.
        if (totals.value > 0 && name != noClientGroup) {
            findings.push_back(keyedFinding(Severity::info, {texts::readyToInvoiceTitle, {{"client", name}}},
                {texts::readyToInvoiceDetail, {{"n", formatFixed(totals.billableHours, 2)}}},
                formatMoney(totals.value)));
        }
    }
    // Stable, so leading findings stay ahead of the others of equal severity.
    std::stable_sort(
        findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    return findings;
}

} // namespace tallyline
