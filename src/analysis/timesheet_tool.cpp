#include "analysis/timesheet_tool.h"

#include "analysis/field_keys.h"
#include "analysis/foreign_no_words.h"
#include "analysis/timesheet_analysis.h"

#include <algorithm>

namespace tallyline {

namespace {

constexpr std::string_view sampleTimesheet = "date,client,project,person,hours,billable,rate\n"
                                             "2026-11-02,Northwind,Website redesign,Maren,6.5,yes,45\n"
                                             "2026-11-02,Northwind,Website redesign,Tobin,3:30,yes,40\n"
                                             "2026-11-03,Atlas Corp,Mobile app,Maren,7,yes,45\n"
                                             "2026-11-03,Internal,Admin,Tobin,2,no,\n"
                                             "2026-11-04,Atlas Corp,Mobile app,Tobin,9.5,yes,40\n"
                                             "2026-11-04,Atlas Corp,Mobile app,Tobin,4,yes,40\n"
                                             "2026-11-05,Northwind,Website redesign,Maren,1h 45m,yes,\n"
                                             "2026-11-06,,Support,Tobin,2,yes,40\n"
                                             "2026-11-08,Cedar Legal,Contract portal,Maren,5,yes,50\n"
                                             "2026-11-09,Cedar Legal,Contract portal,Maren,0,yes,50\n"
                                             "2026-11-10,Northwind,Website redesign,Tobin,6,no,40\n"
                                             "2026-11-11,Atlas Corp,Mobile app,Maren,8,yes,45";

constexpr FieldSpec columnField(
    std::string_view key, std::string_view label, std::vector<std::string_view> synonyms, bool optional)
{
    return {.key = key,
        .label = label,
        .inputId = field_keys::timesheetInput,
        .kind = OptionKind::column,
        .synonyms = std::move(synonyms),
        .optional = optional};
}

constexpr FieldSpec amountField()
{
    FieldSpec field = columnField(field_keys::amount, "Billable amount", {}, true);
    field.help = "Each entry's billed amount, used instead of hours \u00D7 rate";
    return field;
}

constexpr FieldSpec numberField(
    std::string_view key, std::string_view label, std::string_view help, std::string_view defaultValue)
{
    return {.key = key, .label = label, .help = help, .defaultValue = defaultValue, .kind = OptionKind::number};
}

constexpr FieldSpec toggleField(std::string_view key, std::string_view label)
{
    return {.key = key, .label = label, .defaultValue = "no", .kind = OptionKind::toggle};
}

// The fields in the order the screens and the command line show them. A function, so
// that the checks below can read the list while compiling.
constexpr std::vector<FieldSpec> timesheetFields()
{
    return {
        columnField(field_keys::hours, "Hours or duration", {"hours", "duration", "time", "spent", "logged"}, false),
        columnField(field_keys::client, "Client", {"client", "customer", "account", "company"}, true),
        columnField(field_keys::project, "Project", {"project", "job", "matter", "task"}, true),
        columnField(field_keys::person, "Person", {"person", "user", "member", "employee", "name"}, true),
        columnField(field_keys::date, "Date", {"date", "start date", "day"}, true),
        columnField(field_keys::billable, "Billable", {"billable", "billed"}, true),
        columnField(field_keys::rate, "Hourly rate", {"rate", "hourly rate", "billable rate"}, true),
        // No synonyms: the automatic mapping never picks it, so a file that happens to
        // have an amount column is valued at hours times rate until the user maps it.
        amountField(),
        // Like the amount, left for the user to map: they only shape invoice lines.
        columnField(field_keys::task, "Task or activity", {}, true),
        columnField(field_keys::description, "Description", {}, true),
        // Neither are these: they are offered where a header names them.
        columnField(field_keys::start, "Start time", {}, true),
        columnField(field_keys::end, "End time", {}, true),
        columnField(field_keys::invoiced, "Already invoiced", {}, true),
        columnField(field_keys::currency, "Currency", {}, true),
        numberField(field_keys::rateDefault, "Default hourly rate", "Used when an entry has no rate", "0"),
        numberField(field_keys::maxDay, "Flag days longer than (hours)", "", "12"),
        toggleField(field_keys::decimalComma, "Numbers use a decimal comma"),
        toggleField(field_keys::yesNoAnyLanguage, "Read yes/no in every language"),
    };
}

// Field values are a map by key, so a second field with a key would share the first's value.
constexpr bool eachKeyOnce(const std::vector<FieldSpec>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fieldWithKey(fields, fields[i].key) != &fields[i])
            return false;
    }
    return true;
}
static_assert(eachKeyOnce(timesheetFields()));

// A column field names a column of the table its input id names (`columnTableOf`); there
// is one input.
constexpr bool columnsReadTheTimesheet(const std::vector<FieldSpec>& fields)
{
    for (const FieldSpec& field : fields) {
        if (field.kind == OptionKind::column && field.inputId != field_keys::timesheetInput)
            return false;
    }
    return true;
}
static_assert(columnsReadTheTimesheet(timesheetFields()));

// Without hours there is nothing to total: the one column a run cannot do without.
static_assert(fieldWithKey(timesheetFields(), field_keys::hours)->kind == OptionKind::column
    && !fieldWithKey(timesheetFields(), field_keys::hours)->optional);

// The sample's rows are numbered in the results ("Entries to fix") and in the tests'
// hand calculations: a header and twelve entries, with no empty row after the last.
static_assert(std::count(sampleTimesheet.begin(), sampleTimesheet.end(), '\n') == 12);
static_assert(sampleTimesheet.starts_with("date,client,project,person,hours,billable,rate\n"));
static_assert(!sampleTimesheet.ends_with('\n'));

} // namespace

const ToolDescriptor timesheetTool = {
    .id = "tallyline",
    .title = "Tallyline",
    .tagline = "Turn timesheets into invoice-ready totals",
    .description = "Load a timesheet export from Toggl, Clockify, Harvest, Jira or a spreadsheet. Hours are "
                   "totalled by client, project and person, valued at your rates, and entries that would be "
                   "missed on an invoice are flagged.",
    .runLabel = "Analyze timesheet",
    .resultsTitle = "Results",
    .icon = "timer",
    .inputs = {{.id = field_keys::timesheetInput,
        .label = "Timesheet",
        .hint = "CSV or XLSX: date, client, project, person, hours, billable, rate",
        .sampleCsv = sampleTimesheet}},
    .fields = timesheetFields(),
    .analyze = analyzeTimesheet,
};

} // namespace tallyline
