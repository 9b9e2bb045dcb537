#include "analysis/billed_once_findings.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"

namespace tallyline {

namespace {

namespace texts = result_texts;

Finding invoicedFinding(const BilledOnceNotes& notes)
{
    return keyedFinding(Severity::info, {texts::alreadyInvoicedTitle},
        {texts::alreadyInvoicedDetail,
            {{"n", std::to_string(notes.invoicedEntries)}, {"hours", formatFixed(notes.invoicedHours, 2)},
                {"value", formatMoney(notes.invoicedValue)}}},
        formatMoney(notes.invoicedValue));
}

Finding currenciesFinding(const BilledOnceNotes& notes)
{
    std::string amounts;
    for (std::size_t i = 0; i < notes.valueByCurrency.size(); ++i) {
        const auto& [code, value] = notes.valueByCurrency[i];
        amounts += (i > 0 ? ", " : "") + code + " " + formatMoney(value);
    }
    return keyedFinding(Severity::high, {texts::severalCurrenciesTitle},
        {texts::severalCurrenciesDetail, {{"amounts", std::move(amounts)}}});
}

Finding leftOutFinding(const BilledOnceNotes& notes)
{
    std::string rows;
    for (const std::int64_t row : notes.leftOutRows)
        rows += (rows.empty() ? "" : ", ") + std::to_string(row);
    return keyedFinding(Severity::info, {texts::rowsLeftOutTitle},
        {notes.leftOutRows.size() == 1 ? texts::oneRowLeftOutDetail : texts::rowsLeftOutDetail,
            {{"rows", std::move(rows)}, {"hours", formatFixed(notes.leftOutHours, 2)}}});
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
