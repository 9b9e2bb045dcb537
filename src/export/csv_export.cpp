/*
 * Turns result tables into CSV text and derives the export's file name and confirmation text.
 * tableToCsv writes the column names and then each row through appendLine, which escapes every
 * cell with escapeCsvCell. Formula guarding and quoting therefore apply to headers as well as
 * data.
 */
#include "export/csv_export.h"

#include "text/unicode_text.h"

namespace tallyline {

namespace {

// Cells are joined by commas with no trailing comma; an empty row still yields a bare line break.
void appendLine(std::string& out, const std::vector<std::string>& cells)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        out += escapeCsvCell(cells[i]);
    }
    out += "\r\n";
}

} // namespace

std::string tableToCsv(const ResultTable& table)
{
    std::string out;
    appendLine(out, table.columns);
    for (const auto& row : table.rows)
        appendLine(out, row);
    return out;
}

bool startsLikeFormula(std::string_view text)
{
    return !text.empty()
        && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' || text[0] == '\t' || text[0] == '\r');
}

std::string escapeCsvCell(std::string_view text)
{
    std::string cell;
    if (startsLikeFormula(text))
        cell.push_back('\'');
    cell.append(text);
    // Quoting is decided after the apostrophe is added: =a,b becomes '=a,b and then "'=a,b", with
    // any inner quote doubled.
    if (cell.find_first_of("\",\n\r") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

std::string fileSlug(std::string_view text)
{
    std::string slug;
    bool inRun = false;
    // Any byte outside a-z and 0-9 starts or continues a run that collapses to one dash, so "Hours
    // by person" gives hours-by-person.
    for (const char c : lowerCase(text)) {
        if ((c >= 'a' && c <= 'z') || isAsciiDigit(c)) {
            slug.push_back(c);
            inRun = false;
        } else if (!inRun) {
            slug.push_back('-');
            inRun = true;
        }
    }
    // Runs collapse, so at most one dash sits at each end. A title of only punctuation gives an
    // empty slug and the name tallyline-.csv.
    if (!slug.empty() && slug.front() == '-')
        slug.erase(0, 1);
    if (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return slug;
}

std::string csvFileName(const ResultTable& table)
{
    return "tallyline-" + fileSlug(table.title) + ".csv";
}

std::string csvSavedMessage(const ResultTable& table)
{
    return table.title + " saved.";
}

} // namespace tallyline
