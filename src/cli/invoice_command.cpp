/*
 * Runs the invoice command: reads the timesheet with the command line's mappings, drafts an
 * invoice per client with the chosen grouping, keeps the clients named by --client, writes the
 * optional CSV and HTML files, and then either issues the drafts into the book or prints them. The
 * text and JSON forms carry the same drafts: their lines, subtotal, analysis value and difference,
 * the entries without a rate, and the time with no client.
 */
#include "cli/invoice_command.h"

#include "analysis/timesheet_tool.h"
#include "cli/analyze_command.h"
#include "cli/book_command.h"
#include "cli/command_output.h"
#include "cli/json_writer.h"
#include "export/csv_export.h"
#include "invoice/invoice_exports.h"

#include <algorithm>
#include <iostream>

namespace tallyline {

namespace {

std::string_view groupingPhrase(LineGrouping grouping)
{
    switch (grouping) {
    case LineGrouping::project:
        return "a line per project";
    case LineGrouping::projectTask:
        return "a line per project and task";
    case LineGrouping::person:
        return "a line per project and person";
    case LineGrouping::day:
        return "a line per project and day";
    case LineGrouping::entry:
        return "a line per entry";
    }
    // Reached only for a value outside the named cases; the heading then shows no phrase.
    return "";
}

// Empty text is written as JSON null, not as an empty string.
void optionalText(JsonWriter& json, const std::string& text)
{
    if (text.empty())
        json.null();
    else
        json.string(text);
}

void writeLine(JsonWriter& json, const InvoiceLine& line)
{
    json.beginObject();
    for (const auto& [name, text] : {std::pair{"text", &line.text}, {"project", &line.project}, {"task", &line.task},
             {"person", &line.person}, {"date", &line.date}, {"quantity", &line.quantity}}) {
        json.key(name);
        json.string(*text);
    }
    json.key("unitPrice");
    optionalText(json, line.unitPrice);
    json.key("amount");
    json.string(line.amount);
    json.key("rows");
    json.beginArray();
    for (const std::int64_t row : line.rows)
        json.integer(row);
    json.endArray();
    json.endObject();
}

void writeCount(JsonWriter& json, const EntryCount& count)
{
    json.key("entries");
    json.integer(static_cast<std::int64_t>(count.entries));
    json.key("hours");
    json.string(count.hours);
}

// The drafts of the clients asked for, in the order of the file.
InvoiceDrafts chosenDrafts(InvoiceDrafts drafts, const std::vector<std::string>& clients)
{
    // Without --client every draft stays; otherwise each name must match a draft's client exactly,
    // or UsageError is thrown before any file is written.
    if (clients.empty())
        return drafts;
    for (const std::string& client : clients) {
        const bool found = std::any_of(
            drafts.drafts.begin(), drafts.drafts.end(), [&](const InvoiceDraft& d) { return d.client == client; });
        if (!found)
            throw UsageError("--client \"" + client + "\" names no client with billable time in this file.");
    }
    // Drafts are filtered in place, so they keep the drafting order rather than the order of
    // --client, and a name given twice changes nothing.
    std::erase_if(drafts.drafts, [&](const InvoiceDraft& draft) {
        return std::find(clients.begin(), clients.end(), draft.client) == clients.end();
    });
    return drafts;
}

void appendDraftText(std::string& out, const InvoiceDraft& draft)
{
    out += "\n" + draftTitle(draft) + "  (" + periodText(draft) + ")\n";
    // Widths start from the headings and grow to the widest cell of each column, the subtotal row
    // included; amounts "12.00" and "1,250.00" give the Amount column a width of 8.
    const std::vector<std::string> headings = {"Line", "Hours", "Unit price", "Amount"};
    std::vector<std::size_t> widths;
    for (const std::string& heading : headings)
        widths.push_back(displayWidth(heading));
    std::vector<std::vector<std::string>> rows;
    for (const InvoiceLine& line : draft.lines)
        rows.push_back({line.text, line.quantity, line.unitPrice, line.amount});
    rows.push_back({"Subtotal", "", "", draft.subtotal});
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    // The text column runs left; the figures line up on the right.
    const auto appendRow = [&](const std::vector<std::string>& cells) {
        std::string text = "  " + padded(cells[0], widths[0]);
        for (std::size_t c = 1; c < cells.size(); ++c)
            text += "  " + std::string(widths[c] - std::min(widths[c], displayWidth(cells[c])), ' ') + cells[c];
        // Trimming keeps a row whose last cell is empty from ending in padding.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text + "\n";
    };
    appendRow(headings);
    for (const auto& row : rows)
        appendRow(row);
    for (const std::string& note : {differenceText(draft), withoutRateText(draft)}) {
        if (!note.empty())
            out += "  " + note + "\n";
    }
}

} // namespace

std::string invoiceJson(const InvoiceDrafts& drafts, LineGrouping grouping)
{
    JsonWriter json;
    json.beginObject();
    json.key("grouping");
    json.string(lineGroupingName(grouping));
    json.key("drafts");
    json.beginArray();
    for (const InvoiceDraft& draft : drafts.drafts) {
        json.beginObject();
        json.key("client");
        json.string(draft.client);
        // The currency key is left out when empty, unlike the period fields, which become null.
        if (!draft.currency.empty()) {
            json.key("currency");
            json.string(draft.currency);
        }
        json.key("periodStart");
        optionalText(json, draft.periodStart);
        json.key("periodEnd");
        optionalText(json, draft.periodEnd);
        json.key("lines");
        json.beginArray();
        for (const InvoiceLine& line : draft.lines)
            writeLine(json, line);
        json.endArray();
        json.key("subtotal");
        json.string(draft.subtotal);
        json.key("analysisValue");
        json.string(draft.analysisValue);
        json.key("differenceFromAnalysis");
        json.optionalString(draft.differenceFromAnalysis);
        json.key("withoutRate");
        json.beginObject();
        writeCount(json, draft.withoutRate);
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.key("withoutClient");
    json.beginObject();
    writeCount(json, drafts.withoutClient.count);
    json.key("value");
    json.string(drafts.withoutClient.value);
    json.endObject();
    json.endObject();
    return json.takeLine();
}

std::string invoiceText(
    const LoadedTable& table, const InvoiceDrafts& drafts, LineGrouping grouping, const KnownShape* recognised)
{
    // The heading counts every row of the loaded table, billable or not.
    std::string out = "Invoice drafts: " + table.name() + " (" + std::to_string(table.rows().size()) + " rows), "
        + std::string(groupingPhrase(grouping)) + "\n" + recognisedLine(recognised);
    for (const InvoiceDraft& draft : drafts.drafts)
        appendDraftText(out, draft);
    if (drafts.drafts.empty())
        out += "\nNo billable time with a client.\n";
    if (const std::string unassigned = withoutClientText(drafts.withoutClient); !unassigned.empty())
        out += "\n" + unassigned + "\n";
    // The caution ends every text output, even when there are no drafts.
    out += "\n" + std::string(draftCaution) + "\n";
    return out;
}

int runInvoiceCommand(const CommandLine& line, const LoadedTable& table, std::ostream& out)
{
    const LoadedTables loadedTables{{std::string(timesheetTool.inputs.front().id), table}};
    const CommandLineReading reading = commandLineReading(line, loadedTables);
    checkLeftOutRows(line.entryChecks, table);
    InvoiceRules rules = commandLineInvoiceRules(line, reading);
    // Issuing remembers every entry by its keys, which a book in use reads the same way.
    if (line.issue && !rules.book)
        rules.book = std::make_shared<const BookRecords>();
    // Drafted entries are recorded only when issuing; the client filter runs after drafting, so it
    // sees every client's draft.
    const InvoiceDrafts drafts = chosenDrafts(draftInvoices(loadedTables, reading.fieldValues, rules, line.grouping,
                                                  reading.time, line.issue ? DraftedEntries::yes : DraftedEntries::no),
        line.clients);

    // The CSV and HTML files are written before issuing or printing; their saved messages go to
    // stderr and are left out with --json, so that the JSON stands alone.
    if (line.invoiceCsvPath) {
        const ResultTable lines = invoiceLinesTable(drafts);
        writeFile(*line.invoiceCsvPath, tableToCsv(lines));
        if (!line.json)
            std::cerr << csvSavedMessage(lines) << "\n";
    }
    if (line.htmlPath) {
        writeFile(*line.htmlPath, buildInvoicePages(drafts));
        if (!line.json)
            std::cerr << invoicePagesSavedMessage << "\n";
    }
    // Issuing returns its own exit code, and the draft text or JSON is then not printed.
    if (line.issue)
        return issueDrafts(line, table, drafts, *rules.book, out);
    const std::string text = line.json ? invoiceJson(drafts, line.grouping)
                                       : invoiceText(table, drafts, line.grouping, reading.recognised);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return 0;
}

} // namespace tallyline
