/*
 * Checks the HTML report: escaping, the exact one-line layout of a full result, and the row cap
 * per table.
 */
#include "export/html_report.h"

#include <gtest/gtest.h>

using namespace tallyline;

namespace {

// The fixed document start that every report begins with, up to and including the opening body
// tag.
const std::string head
    = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tallyline report</title><style>body{font:13px/1.45 "
      "system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}h1{font-size:22px;margin:0}h2{font-size:16px;margin:"
      "22px 0 8px}.m{display:flex;flex-wrap:wrap;gap:10px;margin:14px 0}.c{border:1px solid #d0d5dd;border-radius:"
      "10px;padding:8px 12px;min-width:120px}.c b{display:block;font-size:18px}table{border-collapse:collapse;width:"
      "100%;margin-bottom:8px}th,td{border:1px solid #eaecf0;padding:4px 6px;text-align:left;vertical-align:top}th{"
      "background:#f9fafb}.high{color:#b42318}.medium{color:#b54708}.low{color:#175cd3}.info{color:#475467}small{"
      "color:#667085}@media print{body{margin:10mm}}</style></head><body>";

} // namespace

TEST(HtmlReport, EscapesTheSixCharacters)
{
    // Escapes the characters < > & " ' and / as entities. Non-ASCII text passes through unchanged.
    EXPECT_EQ(
        escapeHtml("<a href=\"x\">R&D's</a> \u00E9"), "&lt;a href=&quot;x&quot;&gt;R&amp;D&#39;s&lt;&#47;a&gt; \u00E9");
}

TEST(HtmlReport, WritesTheWholeResultOnOneLine)
{
    const AnalysisResult result{
        .metrics = {{"Hours logged", "2.00", Tone::neutral}},
        .summary = "Done & dusted.",
        .findings = {{Severity::high, "No client", "1 entries.", std::nullopt},
            {Severity::info, "A/B: ready", "2.00 billable hours.", "9.00"}},
        .tables = {{"Hours by person", {"Person", "Hours"}, {{"<Maren>", "2.00"}}, std::nullopt}},
    };
    // Sections appear in this order: the title, the generated line, metric cards, the summary
    // paragraph, then the findings table with its count, where the severity name is the first
    // cell's class and an absent amount is an empty cell. Each table follows with its row count in
    // its heading, then the footer, all without line breaks.
    EXPECT_EQ(buildHtmlReport(result, "2026-11-02", "https://example.test"),
        head
            + "<h1>Tallyline</h1><small>Generated 2026-11-02 \u00B7 files analysed on this device</small>"
              "<div class=\"m\"><div class=\"c\">Hours logged<b>2.00</b></div></div><p>Done &amp; dusted.</p>"
              "<h2>Findings (2)</h2><table><tr><th>Severity</th><th>Finding</th><th>Detail</th><th>Amount</th></tr>"
              "<tr><td class=\"high\">high</td><td>No client</td><td>1 entries.</td><td></td></tr>"
              "<tr><td class=\"info\">info</td><td>A&#47;B: ready</td><td>2.00 billable hours.</td><td>9.00</td></tr>"
              "</table><h2>Hours by person (1)</h2><table><tr><th>Person</th><th>Hours</th></tr>"
              "<tr><td>&lt;Maren&gt;</td><td>2.00</td></tr></table>"
              "<p><small>Made with Tallyline by corvane \u00B7 https://example.test</small></p></body></html>");
}

TEST(HtmlReport, ShowsAtMostTwoThousandRowsPerTable)
{
    // Builds a report with one single-column table whose rows are numbered from 0 up to count - 1.
    const auto reportWithRows = [](std::size_t count) {
        ResultTable table{"Entries to fix", {"Row"}, {}, std::nullopt};
        for (std::size_t i = 0; i < count; ++i)
            table.rows.push_back({std::to_string(i)});
        return buildHtmlReport({.metrics = {}, .summary = "", .findings = {}, .tables = {table}}, "2026-01-01", "x");
    };
    const std::string note = "<small>First 2,000 rows shown; export the CSV for all rows.</small>";
    // At exactly 2000 rows, the last row (1999) is shown and no truncation note is written.
    const std::string exactly = reportWithRows(2000);
    EXPECT_NE(exactly.find("<h2>Entries to fix (2000)</h2>"), std::string::npos);
    EXPECT_NE(exactly.find("<td>1999</td>"), std::string::npos);
    EXPECT_EQ(exactly.find(note), std::string::npos);
    // At 2001 rows, the heading still shows the full count, but row 2000 is dropped and the note
    // sits between the table and the footer.
    const std::string over = reportWithRows(2001);
    EXPECT_NE(over.find("<h2>Entries to fix (2001)</h2>"), std::string::npos);
    EXPECT_EQ(over.find("<td>2000</td>"), std::string::npos);
    EXPECT_NE(over.find("</table>" + note + "<p><small>Made with"), std::string::npos);
    // With no rows, the table keeps only its header. The empty summary still writes an empty
    // paragraph, and with no findings the findings section is left out entirely.
    const std::string none = reportWithRows(0);
    EXPECT_NE(none.find("</div><p></p><h2>Entries to fix (0)</h2><table><tr><th>Row</th></tr></table><p>"),
        std::string::npos);
    EXPECT_EQ(none.find("Findings"), std::string::npos);
}
