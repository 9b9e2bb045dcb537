#include "analysis/billed_once_findings.h"

#include "analysis/number_format.h"

namespace tallyline {

namespace {

Finding invoicedFinding(const BilledOnceNotes& notes)
{
    return {Severity::info, "Already invoiced",
        std::to_string(notes.invoicedEntries) + " entries already invoiced were left out: "
            + formatFixed(notes.invoicedHours, 2) + " billable hours, worth " + formatMoney(notes.invoicedValue) + ".",
        formatMoney(notes.invoicedValue)};
}

Finding currenciesFinding(const BilledOnceNotes& notes)
{
    std::string detail = "Value by currency: ";
    for (std::size_t i = 0; i < notes.valueByCurrency.size(); ++i) {
        const auto& [code, value] = notes.valueByCurrency[i];
        detail += (i > 0 ? ", " : "") + code + " " + formatMoney(value);
    }
    return {Severity::high, "Amounts in several currencies were added together", detail + ".", std::nullopt};
}

Finding leftOutFinding(const BilledOnceNotes& notes)
{
    std::string rows;
    for (const std::int64_t row : notes.leftOutRows)
        rows += (rows.empty() ? "" : ", ") + std::to_string(row);
    return {Severity::info, "Rows left out",
        "Left out: " + std::string(notes.leftOutRows.size() == 1 ? "row " : "rows ") + rows + " ("
            + formatFixed(notes.leftOutHours, 2) + " hours)",
        std::nullopt};
}

} // namespace

std::vector<Finding> billedOnceFindings(const BilledOnceNotes& notes)
{
    std::vector<Finding> findings;
    if (notes.valueByCurrency.size() > 1)
        findings.push_back(currenciesFinding(notes));
    if (notes.invoicedEntries > 0)
        findings.push_back(invoicedFinding(notes));
    if (!notes.leftOutRows.empty())
        findings.push_back(leftOutFinding(notes));
    return findings;
}

} // namespace tallyline
