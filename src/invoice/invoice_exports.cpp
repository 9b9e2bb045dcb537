/*
 * Turns invoice drafts into two exports: a flat table with one row per invoice line, for import
 * into invoicing tools, and a single HTML document with one section per client, for printing.
 * buildInvoicePages writes the head and style, then calls appendPage once for each draft in order.
 * appendPage lays out the heading, the line table and the subtotal, then the difference note, the
 * without-rate note, the caution and an optional closing note. The note helpers return empty text
 * when there is nothing to say, and appendNote drops empty text, so those paragraphs simply
 * disappear. Time without a client is written once, either on the last page or on a placeholder
 * page.
 */
#include "invoice/invoice_exports.h"

#include "export/html_report.h"
#include "invoice/draft_texts.h"
#include "invoice/invoice_amounts.h"

#include <algorithm>
#include <cmath>

namespace tallyline {

namespace {

// Each client's page starts a new sheet of paper; the lines of a long draft may run on.
constexpr std::string_view invoiceStyle
    = "<style>body{font:13px/1.45 system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}"
      "section+section{break-before:page;page-break-before:always}h1{font-size:22px;margin:0 0 4px}"
      "h2{font-size:17px;margin:0 0 2px}table{border-collapse:collapse;width:100%;margin:14px 0 8px}"
      "th,td{border-bottom:1px solid #eaecf0;padding:5px 6px;text-align:left;vertical-align:top}"
      "th{background:#f9fafb}.n{text-align:right;white-space:nowrap}tfoot td{font-weight:700;border-bottom:0}"
      "tr{break-inside:avoid}small,.note{color:#475467}@media print{body{margin:0}@page{margin:15mm}}</style>";

// The note is escaped before it is wrapped in a paragraph; an empty note adds nothing at all.
void appendNote(std::string& page, const std::string& note)
{
    if (!note.empty())
        page += "<p class=\"note\">" + escapeHtml(note) + "</p>";
}

// `closingNote` ends the page, after the caution.
void appendPage(std::string& page, const InvoiceDraft& draft, const std::string& closingNote)
{
    // Each draft is its own section, so the stylesheet's section+section rule starts every client
    // after the first on a new sheet.
    page += "<section><h1>" + escapeHtml(draftHeading) + "</h1><h2>" + escapeHtml(draftTitle(draft))
        + "</h2><small>Period: " + escapeHtml(periodText(draft))
        + "</small><table><thead><tr><th>Description</th><th class=\"n\">Hours</th>"
        + "<th class=\"n\">Unit price</th><th class=\"n\">Amount</th></tr></thead><tbody>";
    for (const InvoiceLine& line : draft.lines) {
        // The cell texts arrive already formatted by the draft and are only escaped here, so the
        // page shows the draft's own figures.
        page += "<tr><td>" + escapeHtml(line.text) + "</td><td class=\"n\">" + escapeHtml(line.quantity)
            + "</td><td class=\"n\">" + escapeHtml(line.unitPrice) + "</td><td class=\"n\">" + escapeHtml(line.amount)
            + "</td></tr>";
    }
    // The Subtotal label spans the three columns before Amount, so the total sits under the
    // amounts.
    page += "</tbody><tfoot><tr><td colspan=\"3\">Subtotal</td><td class=\"n\">" + escapeHtml(draft.subtotal)
        + "</td></tr></tfoot></table>";
    appendNote(page, differenceText(draft));
    appendNote(page, withoutRateText(draft));
    page += "<p><b>" + escapeHtml(draftCaution) + "</b></p>";
    appendNote(page, closingNote);
    page += "</section>";
}

} // namespace

std::string periodText(const InvoiceDraft& draft)
{
    // Only the start is tested; when it is set, the end is joined as it stands.
    if (draft.periodStart.empty())
        return "no dates";
    return draft.periodStart + " to " + draft.periodEnd;
}

std::string withoutRateText(const InvoiceDraft& draft)
{
    // A zero count gives empty text, which appendNote then skips.
    if (draft.withoutRate.entries == 0)
        return "";
    return englishText({draft_texts::withoutRateNote,
        {{"n", std::to_string(draft.withoutRate.entries)}, {"hours", draft.withoutRate.hours}}});
}

std::string differenceText(const InvoiceDraft& draft)
{
    // When the draft holds no difference, the note is empty and leaves no paragraph.
    if (!draft.differenceFromAnalysis)
        return "";
    return "The subtotal differs by " + *draft.differenceFromAnalysis + " from the analysis' value of "
        + draft.analysisValue + ", because each line's hours are shown to 0.01.";
}

std::string withoutClientText(const TimeWithoutClient& time)
{
    if (time.count.entries == 0)
        return "";
    return englishText({draft_texts::withoutClientNote,
        {{"n", std::to_string(time.count.entries)}, {"hours", time.count.hours}, {"value", time.value}}});
}

ResultTable invoiceLinesTable(const InvoiceDrafts& drafts)
{
    ResultTable table{.title = std::string(invoiceLinesTitle),
        .columns = {"Client", "Period start", "Period end", "Line", "Project", "Task", "Person", "Date", "Quantity",
            "Unit price", "Amount"}};
    // A currency column only where drafts are split by currency: without a currency it
    // would be empty on every line, and the file keeps the columns an importer maps.
    const bool byCurrency = std::any_of(
        drafts.drafts.begin(), drafts.drafts.end(), [](const InvoiceDraft& draft) { return !draft.currency.empty(); });
    // Inserting at position 1 puts Currency right after Client; each row gets its value at the
    // same index below, so headers and cells stay aligned.
    if (byCurrency)
        table.columns.insert(table.columns.begin() + 1, "Currency");
    // Plain numbers, as other programs read them; the unit price with the decimals of the
    // rate that made the amount, so that quantity × unit price gives the amount.
    for (const InvoiceDraft& draft : drafts.drafts) {
        for (const InvoiceLine& line : draft.lines) {
            // The rate is scaled by 10000 and rounded, so a rate of 42.5 becomes 425000 before
            // formatting. Lines made from an amount (fromAmount) leave the unit price empty,
            // because no rate produced them.
            std::vector<std::string> row{draft.client, draft.periodStart, draft.periodEnd, line.text, line.project,
                line.task, line.person, line.date, plainCentsText(line.quantityHundredths),
                line.fromAmount ? std::string() : plainUnitPriceText(std::llround(line.rate * 10000)),
                plainCentsText(line.amountCents)};
            if (byCurrency)
                row.insert(row.begin() + 1, draft.currency);
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

std::string buildInvoicePages(const InvoiceDrafts& drafts)
{
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Invoice drafts</title>";
    page += invoiceStyle;
    page += "</head><body>";
    // Time without a client belongs to no client's page; it closes the last one.
    const std::string unassigned = withoutClientText(drafts.withoutClient);
    // Only the last draft, where i + 1 equals the count, receives the unassigned note; every other
    // draft gets an empty one.
    for (std::size_t i = 0; i < drafts.drafts.size(); ++i)
        appendPage(page, drafts.drafts[i], i + 1 == drafts.drafts.size() ? unassigned : std::string());
    // With no drafts the loop writes nothing, so this placeholder section still carries the
    // heading and the note about time without a client.
    if (drafts.drafts.empty()) {
        page += "<section><h1>" + escapeHtml(draftHeading) + "</h1><p>No billable time with a client.</p>";
        appendNote(page, unassigned);
        page += "</section>";
    }
    page += "</body></html>";
    return page;
}

} // namespace tallyline
