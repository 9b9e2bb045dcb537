#include "workspace/column_readings.h"

#include "analysis/field_keys.h"
#include "mapping/date_order_check.h"

#include <unordered_set>

namespace tallyline {

FieldValues columnFieldValues(const ToolDescriptor& descriptor, const FieldValues& fieldValues)
{
    FieldValues columns;
    for (const FieldSpec& field : descriptor.fields) {
        if (field.kind == OptionKind::column)
            columns.insert_or_assign(std::string(field.key), fieldValueOf(fieldValues, field.key));
    }
    return columns;
}

ColumnReadings readColumns(const LoadedTable& table, FieldValues columnValues, DateOrder dateOrder)
{
    ColumnReadings readings{.table = table, .columns = std::move(columnValues), .dateOrder = dateOrder};
    const FieldValues& columns = readings.columns;
    const std::string& date = fieldValueOf(columns, field_keys::date);
    if (!date.empty())
        readings.dateOrderWarning = checkDateOrder(table, date, dateOrder);
    readings.months = monthsInFile(table, columns, dateOrder);
    readings.clientNames = namesIn(table, fieldValueOf(columns, field_keys::client));
    readings.projectNames = namesIn(table, fieldValueOf(columns, field_keys::project));
    readings.personNames = namesIn(table, fieldValueOf(columns, field_keys::person));
    return readings;
}

std::vector<std::string> namesIn(const LoadedTable& table, const std::string& columnKey)
{
    std::vector<std::string> names;
    const std::optional<std::size_t> column = columnKey.empty() ? std::nullopt : table.columnIndex(columnKey);
    if (!column)
        return names;
    std::unordered_set<std::string_view> seen;
    for (const TableRow& row : table.rows()) {
        const std::string_view text = table.cellAt(row, *column);
        if (text.empty() || !seen.insert(text).second)
            continue;
        names.emplace_back(text);
        if (names.size() == maxNamesOffered)
            break;
    }
    return names;
}

} // namespace tallyline
