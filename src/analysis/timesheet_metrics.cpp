/*
 * Turns the run totals into headline metrics and summary sentences. Both read the billable share
 * through billableShare, and summaryText joins the sentences that buildSummary produces into one
 * English paragraph.
 */
#include "analysis/timesheet_metrics.h"

#include "analysis/number_format.h"
#include "analysis/result_texts.h"
#include "analysis/rounding.h"

namespace tallyline {

namespace {

// A share of 0.7 or more is good, from 0.5 up to 0.7 is a warning, and anything lower is bad; so
// is NaN, which fails both tests.
Tone shareTone(double share)
{
    if (share >= 0.7)
        return Tone::good;
    if (share >= 0.5 && share < 0.7)
        return Tone::warn;
    return Tone::bad;
}

} // namespace

std::vector<Metric> buildMetrics(const RunTotals& totals, std::size_t entriesToFixCount, const Rounding& rounding)
{
    const double share = billableShare(totals);
    std::vector<Metric> metrics{
        {"Hours logged", formatFixed(totals.loggedHours, 2), Tone::neutral},
        {"Billable hours", formatFixed(totals.billableHours, 2), Tone::neutral},
        {"Billable share", formatPercent(share), shareTone(share)},
        {"Value to invoice", formatMoney(totals.value), Tone::good},
        {"Entries to fix", std::to_string(entriesToFixCount), entriesToFixCount > 0 ? Tone::warn : Tone::good},
    };
    // Inserted at index 2, so with rounding on, the rounded hours sit between Billable hours and
    // Billable share.
    if (rounding.isOn())
        metrics.insert(metrics.begin() + 2,
            Metric{"Billable hours (rounded)", formatFixed(totals.roundedBillableHours, 2), Tone::neutral});
    return metrics;
}

std::vector<KeyedText> buildSummary(
    const RunTotals& totals, std::size_t clientGroups, std::size_t entriesToFixCount, const Rounding& rounding)
{
    namespace texts = result_texts;
    std::vector<KeyedText> summary{{texts::overview,
        {{"logged", formatFixed(totals.loggedHours, 2)}, {"billable", formatFixed(totals.billableHours, 2)},
            {"share", formatPercent(billableShare(totals))}, {"value", formatMoney(totals.value)},
            {"n", std::to_string(clientGroups)}}}};
    // With no entries to fix, the summary still says so in a sentence of its own.
    if (entriesToFixCount > 0)
        summary.push_back({texts::entriesNeedALook, {{"n", std::to_string(entriesToFixCount)}}});
    else
        summary.push_back({texts::noEntriesNeedFixing});
    // The rounding sentence is added only when roundingText gives one.
    if (std::optional<KeyedText> sentence = roundingText(rounding))
        summary.push_back(std::move(*sentence));
    return summary;
}

std::string summaryText(const std::vector<KeyedText>& sentences)
{
    std::string text;
    for (const KeyedText& sentence : sentences)
        text += (text.empty() ? "" : " ") + englishText(sentence);
    return text;
}

} // namespace tallyline
