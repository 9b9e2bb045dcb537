/*
 * Renders a LoadedTable in one of two ways: as JSON streamed through a JsonWriter bound to the
 * output stream, or as a single tab-separated string. Both walk columnKeys by index and take each
 * cell from cellAt, so every row shows exactly one cell per key.
 */
#include "cli/table_command.h"

#include "cli/json_writer.h"

#include <ostream>

namespace tallyline {

void writeLoadedTableJson(const LoadedTable& table, std::ostream& out)
{
    // Bound to out, the writer hands over text in blocks as it goes. finishLine has to come after
    // the outermost endObject.
    JsonWriter json(out);
    json.beginObject();
    json.key("name");
    json.string(table.name());
    json.key("sheetName");
    json.optionalString(table.sheetName());
    json.key("headers");
    json.stringArray(table.headers());
    json.key("columnKeys");
    json.stringArray(table.columnKeys());
    json.key("rows");
    json.beginArray();
    const auto& keys = table.columnKeys();
    for (const TableRow& row : table.rows()) {
        json.beginObject();
        json.key("rowNumber");
        json.integer(row.rowNumber);
        json.key("cells");
        json.beginObject();
        // The cells are keyed by column key, in columnKeys order.
        for (std::size_t column = 0; column < keys.size(); ++column) {
            json.key(keys[column]);
            json.string(table.cellAt(row, column));
        }
        json.endObject();
        json.endObject();
    }
    json.endArray();
    json.endObject();
    json.finishLine();
}

std::string loadedTableText(const LoadedTable& table)
{
    // Heading example: a table named "hours.csv" from sheet "Jan" with 12 rows gives "hours.csv
    // (sheet Jan): 12 rows".
    std::string out = table.name();
    if (table.sheetName())
        out += " (sheet " + *table.sheetName() + ")";
    out += ": " + std::to_string(table.rows().size()) + " rows\n";
    // The header line starts with "row", which sits above the row-number column.
    out += "row";
    for (const std::string& key : table.columnKeys())
        out += "\t" + key;
    out += "\n";
    for (const TableRow& row : table.rows()) {
        out += std::to_string(row.rowNumber);
        for (std::size_t column = 0; column < table.columnKeys().size(); ++column) {
            out += "\t";
            out += table.cellAt(row, column);
        }
        out += "\n";
    }
    return out;
}

} // namespace tallyline
