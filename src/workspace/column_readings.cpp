/*
 * Reads the loaded table's columns for the input screen. columnFieldValues keeps only the column
 * fields. readColumns stores them with the date order, then fills the date warning, the months and
 * three name lists. namesIn gathers those lists in one pass over the rows, with a NameList for
 * each key that stops reading once it holds maxNamesOffered names or has no column.
 */
#include "workspace/column_readings.h"

#include "analysis/column_join.h"
#include "analysis/field_keys.h"
#include "analysis/ordered_groups.h"
#include "mapping/date_order_check.h"

#include <optional>
#include <utility>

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
    // Without a date column there is no order to check, and the warning stays empty.
    if (!date.empty())
        readings.dateOrderWarning = checkDateOrder(table, date, dateOrder);
    readings.months = monthsInFile(table, columns, dateOrder);
    // Keys go in as client, project, person, and names[0..2] are taken in that same order;
    // changing one order means changing the other.
    std::vector<std::vector<std::string>> names = namesIn(table,
        {fieldValueOf(columns, field_keys::client), fieldValueOf(columns, field_keys::project),
            fieldValueOf(columns, field_keys::person)});
    readings.clientNames = std::move(names[0]);
    readings.projectNames = std::move(names[1]);
    readings.personNames = std::move(names[2]);
    return readings;
}

namespace {

// The names of one column as the rows go by, as groups keyed by name: only the order
// in which they first appeared is read.
class NameList {
public:
    NameList(const LoadedTable& table, const std::string& columnKey)
        : columns_(columnKey.empty() ? std::nullopt : joinedColumnsOf(table, columnKey))
    { }

    bool wantsMore() const { return columns_ && names_.size() < maxNamesOffered; }
    void read(const LoadedTable& table, const TableRow& row)
    {
        if (const std::string_view text = cellTextOf(table, row, *columns_, scratch_); !text.empty())
            names_.indexOf(text);
    }
    std::vector<std::string> take() const
    {
        std::vector<std::string> names;
        names.reserve(names_.size());
        // Only the group names are kept, in the order inOrder yields them.
        for (const auto& group : names_.inOrder())
            names.push_back(group.first);
        return names;
    }

private:
    std::optional<JoinedColumns> columns_;
    std::string scratch_;
    OrderedGroups names_;
};

} // namespace

std::vector<std::vector<std::string>> namesIn(const LoadedTable& table, const std::vector<std::string>& columnKeys)
{
    std::vector<NameList> lists;
    lists.reserve(columnKeys.size());
    for (const std::string& key : columnKeys)
        lists.emplace_back(table, key);
    for (const TableRow& row : table.rows()) {
        bool anyWantsMore = false;
        for (NameList& list : lists) {
            if (list.wantsMore()) {
                list.read(table, row);
                anyWantsMore = true;
            }
        }
        // Once no list wants more, the remaining rows are skipped. When each column shows its 500
        // names early, a 200 000-row file stops well before its end.
        if (!anyWantsMore)
            break;
    }
    std::vector<std::vector<std::string>> names;
    names.reserve(lists.size());
    for (NameList& list : lists)
        names.push_back(list.take());
    return names;
}

} // namespace tallyline
