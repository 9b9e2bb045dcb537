/*
 * Builds the printable HTML report as one string. It is made of a fixed head and style sheet, a
 * heading with the date, metric cards, the summary, a findings table, one table per result table,
 * and a footer. Every text taken from the result passes through escapeHtml before it is appended.
 * The severity name, the date and the maker's address are appended as they stand. Each table shows
 * at most maxReportRows rows.
 */
#include "export/html_report.h"

namespace tallyline {

namespace {

constexpr std::string_view productName = "Tallyline";
constexpr std::size_t maxReportRows = 2000;

// Starts in the middle of the title: it is appended right after the escaped product name, closes
// the title and head, and opens the body. A findings cell whose class is high, medium, low or info
// takes that class's colour.
constexpr std::string_view styleSheetPiece
    = " report</title><style>body{font:13px/1.45 system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}"
      "h1{font-size:22px;margin:0}h2{font-size:16px;margin:22px 0 8px}.m{display:flex;flex-wrap:wrap;gap:10px;"
      "margin:14px 0}.c{border:1px solid #d0d5dd;border-radius:10px;padding:8px 12px;min-width:120px}"
      ".c b{display:block;font-size:18px}table{border-collapse:collapse;width:100%;margin-bottom:8px}"
      "th,td{border:1px solid #eaecf0;padding:4px 6px;text-align:left;vertical-align:top}th{background:#f9fafb}"
      ".high{color:#b42318}.medium{color:#b54708}.low{color:#175cd3}.info{color:#475467}small{color:#667085}"
      "@media print{body{margin:10mm}}</style></head><body>";

void appendFindings(std::string& page, const std::vector<Finding>& findings)
{
    // With no findings there is no heading and no empty table.
    if (findings.empty())
        return;
    page += "<h2>Findings (" + std::to_string(findings.size())
        + ")</h2><table><tr><th>Severity</th><th>Finding</th><th>Detail</th><th>Amount</th></tr>";
    for (const Finding& finding : findings) {
        const std::string_view severity = severityName(finding.severity);
        page += "<tr><td class=\"";
        page += severity;
        page += "\">";
        page += severity;
        // A finding without an amount gets an empty cell, which keeps four cells per row.
        page += "</td><td>" + escapeHtml(finding.title) + "</td><td>" + escapeHtml(finding.detail) + "</td><td>"
            + escapeHtml(finding.amount.value_or("")) + "</td></tr>";
    }
    page += "</table>";
}

void appendTable(std::string& page, const ResultTable& table)
{
    // The heading counts all rows, not only the ones shown, so a 2,500-row table reads (2500)
    // above 2,000 rows.
    page += "<h2>" + escapeHtml(table.title) + " (" + std::to_string(table.rows.size()) + ")</h2><table><tr>";
    for (const std::string& column : table.columns)
        page += "<th>" + escapeHtml(column) + "</th>";
    page += "</tr>";
    const std::size_t shown = std::min(table.rows.size(), maxReportRows);
    for (std::size_t i = 0; i < shown; ++i) {
        page += "<tr>";
        for (const std::string& cell : table.rows[i])
            page += "<td>" + escapeHtml(cell) + "</td>";
        page += "</tr>";
    }
    page += "</table>";
    // The note's wording repeats the cap, so changing maxReportRows needs this text changed too.
    if (table.rows.size() > maxReportRows)
        page += "<small>First 2,000 rows shown; export the CSV for all rows.</small>";
}

} // namespace

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each byte is handled on its own. Multi-byte UTF-8 sequences pass through unchanged because
    // none of their bytes is one of the escaped ASCII characters.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '/':
            out += "&#47;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::string buildHtmlReport(const AnalysisResult& result, std::string_view reportDate, std::string_view makerAddress)
{
    const std::string name = escapeHtml(productName);
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + name;
    page += styleSheetPiece;
    page += "<h1>" + name + "</h1><small>Generated ";
    page += reportDate;
    page += " \u00B7 files analysed on this device</small>";

    page += "<div class=\"m\">";
    // Each metric becomes a card, with the label as text and the value in bold beneath it.
    for (const Metric& metric : result.metrics)
        page += "<div class=\"c\">" + escapeHtml(metric.label) + "<b>" + escapeHtml(metric.value) + "</b></div>";
    page += "</div><p>" + escapeHtml(result.summary) + "</p>";

    appendFindings(page, result.findings);
    for (const ResultTable& table : result.tables)
        appendTable(page, table);

    page += "<p><small>Made with " + name + " by corvane \u00B7 ";
    page += makerAddress;
    page += "</small></p></body></html>";
    return page;
}

std::string_view makerWebAddress()
{
    return TALLYLINE_MAKER_WEB_ADDRESS;
}

} // namespace tallyline
