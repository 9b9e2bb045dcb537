/*
 * Turns the notes gathered while checking a timesheet into keyed findings that the screens can
 * translate. Each of the three public functions tests its notes in a fixed order and appends only
 * the findings whose counts or lists are non-empty. The private helpers build each finding's
 * placeholder map: hours go through formatFixed with two decimals, amounts through formatMoney,
 * and lists are joined with ", ". Severity is fixed per finding, except the undated one, which
 * depends on whether any undated entry is billable.
 */
#include "analysis/billed_once_findings.h"

#include "analysis/book_texts.h"
#include "analysis/number_format.h"
#include "analysis/result_texts.h"

namespace tallyline {

namespace {

namespace texts = result_texts;

Finding invoicedFinding(const BilledOnceNotes& notes)
{
    // The formatted value fills the {value} placeholder and is also passed as keyedFinding's last
    // argument.
    return keyedFinding(Severity::info, {texts::alreadyInvoicedTitle},
        {texts::alreadyInvoicedDetail,
            {{"n", std::to_string(notes.invoicedEntries)}, {"hours", formatFixed(notes.invoicedHours, 2)},
                {"value", formatMoney(notes.invoicedValue)}}},
        formatMoney(notes.invoicedValue));
}

Finding currenciesFinding(const BilledOnceNotes& notes)
{
    // Builds "CODE money" pairs in the order of valueByCurrency, for example "EUR <money>, USD
    // <money>", with no separator before the first pair.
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

// The sentence for one entry where the English changes with the count.
std::string_view byCount(std::size_t n, std::string_view one, std::string_view many)
{
    // Only a count of exactly 1 takes the singular text, so 0 and 2 both read as plural.
    return n == 1 ? one : many;
}

Finding bookInvoicedFinding(const BookNotes& notes)
{
    // Entries and value are summed over every invoice, so the singular or plural detail follows
    // the total entry count, not the number of invoices, and the summed value becomes the
    // finding's last argument.
    std::size_t entries = 0;
    double value = 0;
    std::string invoices;
    for (const BookNotes::OnInvoice& invoice : notes.invoiced) {
        entries += invoice.entries;
        value += invoice.value;
        // Each invoice reads as "number (hours h, money)", joined with ", ", matching the form
        // shown for {invoices} in book_texts.h.
        invoices += (invoices.empty() ? "" : ", ") + invoice.number + " (" + formatFixed(invoice.hours, 2) + " h, "
            + formatMoney(invoice.value) + ")";
    }
    return keyedFinding(Severity::info, {book_texts::invoicedTitle},
        {byCount(entries, book_texts::oneInvoicedDetail, book_texts::invoicedDetail),
            {{"n", std::to_string(entries)}, {"invoices", std::move(invoices)}}},
        formatMoney(value));
}

Finding changedFinding(const BookNotes& notes)
{
    return keyedFinding(Severity::high, {book_texts::changedTitle},
        {byCount(notes.changedEntries, book_texts::oneChangedDetail, book_texts::changedDetail),
            {{"n", std::to_string(notes.changedEntries)}, {"hours", formatFixed(notes.changedHours, 2)}}});
}

Finding lateFinding(const BookNotes& notes)
{
    std::string numbers;
    // Invoice numbers are listed in the order of lateInvoices, with no separator before the first.
    for (const std::string& number : notes.lateInvoices)
        numbers += (numbers.empty() ? "" : ", ") + number;
    return keyedFinding(Severity::medium, {book_texts::lateTitle},
        {byCount(notes.lateEntries, book_texts::oneLateDetail, book_texts::lateDetail),
            {{"n", std::to_string(notes.lateEntries)}, {"hours", formatFixed(notes.lateHours, 2)},
                {"numbers", std::move(numbers)}}});
}

} // namespace

std::vector<Finding> bookFindings(const BookNotes& notes)
{
    // Findings come in the order changed, late, invoiced; each is added only when it has entries.
    std::vector<Finding> findings;
    if (notes.changedEntries > 0)
        findings.push_back(changedFinding(notes));
    if (notes.lateEntries > 0)
        findings.push_back(lateFinding(notes));
    if (!notes.invoiced.empty())
        findings.push_back(bookInvoicedFinding(notes));
    return findings;
}

std::vector<Finding> sinceLastInvoiceFindings(const PeriodTally& tally)
{
    std::vector<Finding> findings;
    if (tally.outside > 0)
        findings.push_back(keyedFinding(Severity::info, {book_texts::beforeLastInvoiceTitle},
            {byCount(tally.outside, book_texts::oneBeforeLastInvoiceDetail, book_texts::beforeLastInvoiceDetail),
                {{"n", std::to_string(tally.outside)}, {"hours", formatFixed(tally.outsideHours, 2)}}}));
    if (tally.undated > 0)
        findings.push_back(keyedFinding(tally.undatedBillable ? Severity::medium : Severity::low, {texts::undatedTitle},
            {texts::undatedDetail,
                {{"n", std::to_string(tally.undated)}, {"hours", formatFixed(tally.undatedHours, 2)}}}));
    return findings;
}

std::vector<Finding> billedOnceFindings(const BilledOnceNotes& notes)
{
    std::vector<Finding> findings;
    // The several-currencies finding needs at least two currencies and is placed first.
    if (notes.valueByCurrency.size() > 1)
        findings.push_back(currenciesFinding(notes));
    if (notes.invoicedEntries > 0)
        findings.push_back(invoicedFinding(notes));
    if (!notes.leftOutRows.empty())
        findings.push_back(leftOutFinding(notes));
    return findings;
}

} // namespace tallyline
