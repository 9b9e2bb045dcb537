/*
 * Turns a command line and one loaded timesheet into an analysis, printed as a JSON document or as
 * terminal text. runAnalyzeCommand first builds the field values and time options with
 * commandLineReading: the recognised export's mapping or the automatic one, then the command
 * line's own values on top. It then checks the --leave-out rows against the table, builds the
 * invoice rules (any rates file, plus the book's records) and runs the timesheet tool. The result
 * may go to a CSV of one table and an HTML report before the main output, and it is then kept
 * until the process exits. isShown is shared by both outputs, so they agree on which fields appear
 * by default.
 */
#include "cli/analyze_command.h"

#include "analysis/dates.h"
#include "analysis/field_keys.h"
#include "analysis/number_style.h"
#include "analysis/rates_file.h"
#include "analysis/timesheet_tool.h"
#include "cli/book_command.h"
#include "cli/command_output.h"
#include "cli/json_writer.h"
#include "export/csv_export.h"
#include "export/html_report.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"
#include "mapping/column_suggestion.h"
#include "mapping/column_texts.h"
#include "mapping/date_order_check.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <utility>
#include <vector>

namespace tallyline {

namespace {

// The process ends once its outputs are written. A large result is tens of thousands
// of small blocks, which go back to the system with the process rather than one by
// one before it; a caller that runs many commands keeps each result until it exits.
void releaseWithTheProcess(AnalysisResult result)
{
    // Made with new and never deleted, so neither the vector nor any result pushed into it is
    // destroyed at exit. Being a function-local static, it is one list shared by every call in the
    // process.
    static auto* const kept = new std::vector<AnalysisResult>();
    kept->push_back(std::move(result));
}

// Only the text output is cut at this many rows; the JSON document writes every row of every
// table.
constexpr std::size_t maxRowsShownPerTable = 40;

// The columns the automatic mapping never picks (the amount, task, description, start,
// end...) and the switches appear only when set: scripts read these
// documents, and a run that uses none of them must print the same document whether or
// not the program knows them.
bool isShown(const FieldSpec& field, const FieldValues& fieldValues)
{
    // An optional column field with no synonyms shows only when it is mapped to a non-empty
    // column. A toggle shows only when its value is exactly "yes". Every other field always shows.
    if (field.kind == OptionKind::column && field.optional && field.synonyms.empty())
        return !fieldValueOf(fieldValues, field.key).empty();
    if (field.kind == OptionKind::toggle)
        return fieldValueOf(fieldValues, field.key) == "yes";
    return true;
}

// The keys of the tool's column fields, in declaration order and joined by ", ". For example, keys
// a and b give "a, b". Used to name the valid keys when --map is refused.
std::string columnFieldList()
{
    std::string list;
    for (const FieldSpec& field : timesheetTool.fields) {
        if (field.kind == OptionKind::column)
            list += (list.empty() ? "" : ", ") + std::string(field.key);
    }
    return list;
}

void appendTableText(std::string& out, const ResultTable& table)
{
    out += "\n" + table.title + " (" + std::to_string(table.rows.size()) + " rows)\n";
    // Widths are measured over the header and the shown rows only, so a long value in a row that
    // is cut off does not widen the table.
    const std::size_t shown = std::min(table.rows.size(), maxRowsShownPerTable);
    std::vector<std::size_t> widths;
    for (const std::string& column : table.columns)
        widths.push_back(displayWidth(column));
    for (std::size_t r = 0; r < shown; ++r) {
        for (std::size_t c = 0; c < table.rows[r].size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(table.rows[r][c]));
    }
    const auto appendLine = [&](const std::vector<std::string>& cells, std::string_view prefix) {
        std::string line = "  ";
        line += prefix;
        // Cells past the header's column count are dropped, because widths holds one entry per
        // header column. Each cell is padded to its width plus two spaces.
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c)
            line += padded(cells[c], widths[c] + 2);
        // Trims the padding of the last cell, so no line ends in spaces.
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out += line + "\n";
    };
    // With row severities, each row starts with a bracketed severity name padded to nine
    // characters. The header gets nine spaces in its place so the columns stay aligned.
    const bool hasSeverities = table.rowSeverities.has_value();
    appendLine(table.columns, hasSeverities ? "         " : "");
    for (std::size_t r = 0; r < shown; ++r) {
        const std::string tag
            = hasSeverities ? padded("[" + std::string(severityName((*table.rowSeverities)[r])) + "]", 9) : "";
        appendLine(table.rows[r], tag);
    }
    // For example, 55 rows print 40 followed by "... 15 more rows".
    if (table.rows.size() > shown)
        out += "  ... " + std::to_string(table.rows.size() - shown) + " more rows; --csv writes them all.\n";
}

// Hours counted from start to end, where the file has both columns.
std::string startToEndHint(const LoadedTable& table, const FieldValues& fieldValues, const std::string& under)
{
    // Returns empty text when the table lacks a start and an end column. Otherwise it returns one
    // line, indented by `under`, that unmaps hours with an empty --map and maps start and end to
    // the columns found.
    const std::optional<StartAndEnd> columns = startAndEndColumns(table, fieldValues);
    if (!columns)
        return {};
    return under + "\u2192 " + std::string(column_texts::countFromStartToEnd)
        + ": --map hours= --map start=" + columns->start + " --map end=" + columns->end + "\n";
}

} // namespace

CommandLineReading commandLineReading(const CommandLine& line, const LoadedTables& loadedTables)
{
    CommandLineReading reading{.time = line.time};
    // Recognition runs only when it is asked for and the tool's first input is among the loaded
    // tables.
    std::optional<Recognition> recognition;
    const auto timesheet = loadedTables.find(std::string(timesheetTool.inputs.front().id));
    if (line.recognise && timesheet != loadedTables.end())
        recognition = recogniseShape(timesheetTool, timesheet->second, defaultFieldValues(timesheetTool));
    FieldValues& values = reading.fieldValues;
    // A recognised shape supplies the mapping, the shape and the overlap default. It also supplies
    // the date order, but only when --date-order was not given.
    if (recognition) {
        values = std::move(recognition->fieldValues);
        reading.recognised = recognition->shape;
        // --no-check-overlaps only turns off the recognised default; an explicit --check-overlaps
        // further down still turns the check on.
        reading.checksOverlaps = recognition->checksOverlaps && !line.noCheckOverlaps;
        if (!line.dateOrderGiven)
            reading.time.dateOrder = recognition->dateOrder;
    } else {
        values = autoMap(timesheetTool, loadedTables, defaultFieldValues(timesheetTool));
    }
    // Each --map overwrites whatever either mapping chose, so the command line always wins.
    for (const auto& [key, column] : line.mappings) {
        const FieldSpec* field = fieldWithKey(timesheetTool.fields, key);
        // An unknown key, or a field that is not a column (a toggle, for example), is refused with
        // the list of valid column keys.
        if (!field || field->kind != OptionKind::column)
            throw UsageError("--map names a column field (" + columnFieldList() + "), not \"" + key + "\".");
        values[key] = column;
    }
    if (line.rateDefault)
        values[std::string(field_keys::rateDefault)] = *line.rateDefault;
    if (line.maxDay)
        values[std::string(field_keys::maxDay)] = *line.maxDay;
    // The switches are only ever set to "yes" here and never cleared, so a "yes" from a recognised
    // mapping stays when the switch is absent.
    if (line.decimalComma)
        values[std::string(field_keys::decimalComma)] = "yes";
    if (line.yesNoAnyLanguage)
        values[std::string(field_keys::yesNoAnyLanguage)] = "yes";
    if (line.entryChecks.checkOverlaps)
        reading.checksOverlaps = true;
    return reading;
}

void checkLeftOutRows(const EntryChecks& checks, const LoadedTable& table)
{
    // Binary search by row number, which needs table.rows() sorted by ascending rowNumber. For
    // example, with rows 2, 3 and 5, --leave-out 4 finds row 5, which does not match, so it
    // throws.
    for (const std::int64_t row : checks.leftOutRows) {
        const auto found = std::lower_bound(table.rows().begin(), table.rows().end(), row,
            [](const TableRow& candidate, std::int64_t number) { return candidate.rowNumber < number; });
        const bool known = found != table.rows().end() && found->rowNumber == row;
        if (!known)
            throw UsageError(
                "--leave-out names row " + std::to_string(row) + ", which is not a data row of " + table.name() + ".");
    }
}

InvoiceRules commandLineInvoiceRules(const CommandLine& line, const CommandLineReading& reading)
{
    InvoiceRules rules{.rulesReplaceFileRates = line.ratesReplace,
        .rounding = line.rounding,
        .entryChecks = line.entryChecks,
        .book = commandLineBookRecords(line)};
    // The reading's overlap flag replaces the command line's own, because it already folds in
    // recognition, --no-check-overlaps and --check-overlaps.
    rules.entryChecks.checkOverlaps = reading.checksOverlaps;
    if (!line.ratesPath)
        return rules;
    // A rates file is a handful of lines; a megabyte is far beyond any real one.
    constexpr std::uintmax_t maxRatesFileBytes = 1 << 20;
    const std::filesystem::path path(*line.ratesPath);
    // file_size reports into `error` instead of throwing. A size that cannot be read skips the
    // size limit and ends in the "Could not read" error below.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The limit is 1,048,576 bytes; a file of exactly that size is still read.
    if (!error && size > maxRatesFileBytes)
        throw RatesFileError("The rates file " + path.string() + " is larger than 1 MB.");
    std::ifstream stream(path, std::ios::binary);
    if (error || !stream)
        throw RatesFileError("Could not read the rates file " + path.string() + ".");
    // Reads the whole file as raw bytes, and readRatesFile parses that text.
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    rules.rateRules = readRatesFile(bytes);
    return rules;
}

void writeAnalysisJson(const FieldValues& fieldValues, const AnalysisResult& result, const InvoicePeriod& period,
    std::ostream& out, const KnownShape* recognised, bool sinceLastInvoice)
{
    JsonWriter json(out);
    // The keys come in a fixed order: recognised, mapping, optional period, then result with
    // metrics, summary, findings and tables.
    json.beginObject();
    if (recognised) {
        json.key("recognised");
        json.string(recognised->id);
    }
    json.key("mapping");
    json.beginObject();
    for (const FieldSpec& field : timesheetTool.fields) {
        if (field.kind != OptionKind::column || !isShown(field, fieldValues))
            continue;
        json.key(field.key);
        json.string(fieldValueOf(fieldValues, field.key));
    }
    json.endObject();

    // A run over the whole file has no period to state, so its document holds no "period".
    if (!period.isWholeFile() || sinceLastInvoice) {
        json.key("period");
        json.beginObject();
        // Each end is written as its day key, or as null when that end is open.
        for (const auto& [key, end] : {std::pair{"from", &period.from}, {"to", &period.to}}) {
            json.key(key);
            json.optionalString(*end ? std::optional(dayKey(**end)) : std::nullopt);
        }
        if (sinceLastInvoice) {
            json.key("sinceLastInvoice");
            json.boolean(true);
        }
        json.endObject();
    }

    json.key("result");
    json.beginObject();
    json.key("metrics");
    json.beginArray();
    for (const Metric& metric : result.metrics) {
        json.beginObject();
        json.key("label");
        json.string(metric.label);
        json.key("value");
        json.string(metric.value);
        json.key("tone");
        json.string(toneName(metric.tone));
        json.endObject();
    }
    json.endArray();
    json.key("summary");
    json.string(result.summary);
    json.key("findings");
    json.beginArray();
    for (const Finding& finding : result.findings) {
        json.beginObject();
        json.key("severity");
        json.string(severityName(finding.severity));
        json.key("title");
        json.string(finding.title);
        json.key("detail");
        json.string(finding.detail);
        json.key("amount");
        json.optionalString(finding.amount);
        json.endObject();
    }
    json.endArray();
    json.key("tables");
    json.beginArray();
    for (const ResultTable& table : result.tables) {
        json.beginObject();
        json.key("title");
        json.string(table.title);
        json.key("columns");
        json.stringArray(table.columns);
        json.key("rows");
        json.beginArray();
        for (const auto& row : table.rows)
            json.stringArray(row);
        json.endArray();
        // Unlike the text output, which just leaves out the tag column, the JSON always writes
        // "rowSeverities", as null for a table without severities.
        json.key("rowSeverities");
        if (table.rowSeverities) {
            json.beginArray();
            for (const Severity severity : *table.rowSeverities)
                json.string(severityName(severity));
            json.endArray();
        } else {
            json.null();
        }
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.endObject();
    json.finishLine();
}

std::string recognisedLine(const KnownShape* recognised)
{
    return recognised ? recognisedSentence(*recognised) + "\n" : std::string();
}

std::string analysisText(const LoadedTable& table, const FieldValues& fieldValues, const AnalysisResult& result,
    DateOrder dateOrder, const KnownShape* recognised)
{
    std::string out = "Tallyline: " + table.name() + " (" + std::to_string(table.rows().size()) + " rows)\n"
        + recognisedLine(recognised) + "\nColumns\n";
    const NumberStyle style = numberStyleOf(fieldValues);
    const BillableWords words = billableWordsOf(fieldValues);
    for (const FieldSpec& field : timesheetTool.fields) {
        const std::string value = fieldValueOf(fieldValues, field.key);
        const bool isColumn = field.kind == OptionKind::column;
        // A suggestion is looked for on column fields only. It can make a field show even when
        // isShown would hide it.
        const std::optional<std::string> suggestion
            = isColumn ? suggestColumn(table, fieldValues, field.key) : std::nullopt;
        if (!isShown(field, fieldValues) && !suggestion)
            continue;
        out += "  " + padded(field.label, 32) + (isColumn && value.empty() ? "(none)" : value) + "\n";
        const std::string under = "  " + padded("", 32);
        // Only a mapped column gets a preview and checks. At most one fit warning is printed, with
        // its remedy.
        if (isColumn && !value.empty()) {
            const std::string preview = columnPreviewText(columnPreview(table, value));
            if (!preview.empty())
                out += under + "  " + preview + "\n";
            if (const auto warning = checkColumnFit(table, value, field.key, style, words)) {
                out += under + "! " + fitWarningSentence(*warning) + "\n";
                if (warning->kind == ColumnWarning::decimalComma)
                    out += under + "\u2192 Read them with a decimal comma: --decimal-comma\n";
                if (warning->kind == ColumnWarning::timesOfDay)
                    out += startToEndHint(table, fieldValues, under);
                if (warning->kind == ColumnWarning::foreignNo)
                    out += under + "\u2192 Read yes/no in every language: --yes-no-any-language\n";
            } else if (field.key == field_keys::date) {
                if (const auto order = checkDateOrder(table, value, dateOrder)) {
                    // The remedy names the other order. Its link text is chosen by whichever order
                    // that is.
                    const std::string_view other = dateOrderName(otherDateOrder(*order));
                    const std::string_view link = otherDateOrder(*order) == DateOrder::monthFirst
                        ? column_texts::readMonthFirstLink
                        : column_texts::readDayFirstLink;
                    out += under + "! " + fitWarningSentence(*order) + "\n" + under + "\u2192 " + std::string(link)
                        + ": --date-order " + std::string(other) + "\n";
                }
            }
        }
        if (suggestion) {
            out += under + "\u2192 "
                + englishText({column_texts::useColumnInstead, {{"column", columnTitle(table, *suggestion)}}})
                + ": --map " + std::string(field.key) + "=" + *suggestion + "\n";
        }
    }
    out += "\n";
    // Twenty columns hold the five standard labels; a longer one widens the column.
    std::size_t labelWidth = 20;
    // Each label gets two spaces of gap; a 24-wide label makes the column 26.
    for (const Metric& metric : result.metrics)
        labelWidth = std::max(labelWidth, displayWidth(metric.label) + 2);
    for (const Metric& metric : result.metrics)
        out += "  " + padded(metric.label, labelWidth) + metric.value + "\n";
    out += "\n" + result.summary + "\n";
    if (!result.findings.empty()) {
        out += "\nFindings (" + std::to_string(result.findings.size()) + ")\n";
        for (const Finding& finding : result.findings) {
            out += "  " + padded("[" + std::string(severityName(finding.severity)) + "]", 9) + finding.title;
            if (finding.amount)
                out += "  " + *finding.amount;
            // The detail is indented eleven spaces, two plus the nine of the severity tag, so it
            // sits under the title.
            out += "\n           " + finding.detail + "\n";
        }
    }
    for (const ResultTable& table : result.tables)
        appendTableText(out, table);
    return out;
}

int runAnalyzeCommand(const CommandLine& line, const LoadedTable& table, std::ostream& out)
{
    // The one table is filed under the id of the tool's first input, the same key
    // commandLineReading looks up.
    const LoadedTables loadedTables{{std::string(timesheetTool.inputs.front().id), table}};
    const CommandLineReading reading = commandLineReading(line, loadedTables);
    const FieldValues& fieldValues = reading.fieldValues;
    // Checked before the analysis, so a wrong row number fails before any file is written.
    checkLeftOutRows(line.entryChecks, table);
    AnalysisResult result
        = timesheetTool.analyze(loadedTables, fieldValues, commandLineInvoiceRules(line, reading), reading.time);

    if (line.csvTableIndex) {
        // Checked only after the analysis, because the number of tables is known only from the
        // result. For example, 3 tables and --csv 5 name the range 0 to 2.
        if (*line.csvTableIndex >= result.tables.size())
            throw UsageError("--csv " + std::to_string(*line.csvTableIndex) + " names no table; this result has "
                + std::to_string(result.tables.size()) + " (0 to " + std::to_string(result.tables.size() - 1) + ").");
        const ResultTable& chosen = result.tables[*line.csvTableIndex];
        writeFile(*line.csvOutPath, tableToCsv(chosen));
        // Save messages go to stderr, and not at all with --json, so out holds only the document.
        if (!line.json)
            std::cerr << csvSavedMessage(chosen) << "\n";
    }
    if (line.reportPath) {
        writeFile(*line.reportPath, buildHtmlReport(result, todayKey(), makerWebAddress()));
        if (!line.json)
            std::cerr << reportSavedMessage << "\n";
    }
    if (line.json) {
        writeAnalysisJson(
            fieldValues, result, reading.time.period, out, reading.recognised, reading.time.sinceLastInvoice);
    } else {
        const std::string text = analysisText(table, fieldValues, result, reading.time.dateOrder, reading.recognised);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // The result is handed to the list that is never freed only after every output is written.
    releaseWithTheProcess(std::move(result));
    return 0;
}

} // namespace tallyline
