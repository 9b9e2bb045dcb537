/*
 * Recognises which time tracker wrote a table from its normalised headers, and maps the
 * descriptor's column fields to that tracker's columns. shapeRules holds each tracker's signature,
 * known headers and field rules. TableHeaders normalises the table's headers once and matches
 * patterns against them. recogniseShape keeps the shape that knows the most headers and rewrites
 * the column fields from its rules. It then sets the decimal-comma, foreign-no, date-order and
 * overlap choices that the mapped columns imply.
 */
#include "mapping/known_shapes.h"

#include "analysis/column_join.h"
#include "analysis/field_keys.h"
#include "mapping/auto_mapping.h"
#include "mapping/column_check.h"
#include "mapping/date_order_check.h"

#include <algorithm>

namespace tallyline {

namespace {

namespace keys = field_keys;

// Headers as normaliseHeader writes them. One ending in "*" stands for the header with
// or without a currency code after it: "amount*" is "Amount ()" and "Amount (USD)".
using HeaderPattern = std::string_view;

// Where the export keeps a field: the first of these headers the table has; "a+b" joins
// two columns.
struct FieldRule {
    std::string_view fieldKey;
    std::vector<HeaderPattern> headers;
};

struct ShapeRules {
    KnownShape shape;
    // Each group names headers of which the table must have one: what tells the shape
    // apart from the others and from a sheet kept by hand.
    std::vector<std::vector<HeaderPattern>> signature;
    // Every header the tracker writes in this export.
    std::vector<HeaderPattern> known;
    std::vector<FieldRule> fields;
};

// Each tracker's detailed export as its documentation and its own files spell it. The
// date orders are each tracker's default date format.
const std::vector<ShapeRules>& shapeRules()
{
    // Within a FieldRule, the headers are tried in order and the first one that resolves to a
    // column wins. So Kimai's person field uses "name" before "alias", "user" or "username".
    static const std::vector<ShapeRules> rules = {
        {.shape = {.id = "toggl", .name = shape_texts::toggl, .dateOrder = DateOrder::monthFirst},
            .signature = {{"startdate"}, {"starttime"}, {"duration"}},
            .known = {"user", "member", "email", "client", "project", "task", "description", "billable", "startdate",
                "starttime", "enddate", "endtime", "duration", "tags", "amount*"},
            .fields = {{keys::hours, {"duration"}}, {keys::client, {"client"}}, {keys::project, {"project"}},
                {keys::person, {"user", "member"}}, {keys::date, {"startdate"}}, {keys::billable, {"billable"}},
                {keys::amount, {"amount*"}}, {keys::task, {"task"}}, {keys::description, {"description"}},
                {keys::start, {"starttime"}}, {keys::end, {"endtime"}}}},
        {.shape = {.id = "clockify", .name = shape_texts::clockify, .dateOrder = DateOrder::monthFirst},
            .signature = {{"startdate"}, {"durationdecimal", "durationh", "endtime"}},
            .known = {"project", "client", "description", "task", "user", "group", "email", "tags", "tag", "type",
                "kiosk", "billable", "invoiced", "invoiceid", "startdate", "starttime", "enddate", "endtime",
                "durationh", "durationdecimal", "billablerate*", "billableamount*", "costrate*", "costamount*",
                "dateofcreation", "currency"},
            .fields = {{keys::hours, {"durationdecimal", "durationh"}}, {keys::client, {"client"}},
                {keys::project, {"project"}}, {keys::person, {"user"}}, {keys::date, {"startdate"}},
                {keys::billable, {"billable"}}, {keys::rate, {"billablerate*"}}, {keys::amount, {"billableamount*"}},
                {keys::task, {"task"}}, {keys::description, {"description"}}, {keys::start, {"starttime"}},
                {keys::end, {"endtime"}}, {keys::invoiced, {"invoiced"}}, {keys::currency, {"currency"}}}},
        {.shape = {.id = "harvest", .name = shape_texts::harvest, .dateOrder = DateOrder::monthFirst},
            .signature = {{"hours"}, {"firstname"}, {"lastname"}},
            .known = {"date", "client", "project", "projectcode", "task", "notes", "hours", "hoursrounded", "billable",
                "invoiced", "approved", "firstname", "lastname", "employeeid", "roles", "teams", "employee",
                "billablerate", "billableamount", "costrate", "costamount", "currency", "externalreferenceurl"},
            .fields = {{keys::hours, {"hours"}}, {keys::client, {"client"}}, {keys::project, {"project"}},
                {keys::person, {"firstname+lastname"}}, {keys::date, {"date"}}, {keys::billable, {"billable"}},
                {keys::rate, {"billablerate"}}, {keys::amount, {"billableamount"}}, {keys::task, {"task"}},
                {keys::description, {"notes"}}, {keys::invoiced, {"invoiced"}}, {keys::currency, {"currency"}}}},
        // Kimai marks an entry exported when an invoice takes it.
        {.shape = {.id = "kimai", .name = shape_texts::kimai, .dateOrder = DateOrder::dayFirst},
            .signature = {{"customer"}, {"activity"}, {"duration"}},
            .known = {"date", "from", "to", "begin", "end", "duration", "currency", "price", "internalprice",
                "hourlyprice", "fixedprice", "name", "alias", "user", "username", "email", "staffnumber", "customer",
                "project", "activity", "description", "exported", "billable", "tags", "type", "category", "account",
                "projectnumber", "activitynumber", "vatid", "ordernumber", "id"},
            .fields = {{keys::hours, {"duration"}}, {keys::client, {"customer"}}, {keys::project, {"project"}},
                {keys::person, {"name", "alias", "user", "username"}}, {keys::date, {"date"}},
                {keys::billable, {"billable"}}, {keys::rate, {"hourlyprice"}}, {keys::amount, {"price"}},
                {keys::task, {"activity"}}, {keys::description, {"description"}}, {keys::start, {"from", "begin"}},
                {keys::end, {"to", "end"}}, {keys::invoiced, {"exported"}}, {keys::currency, {"currency"}}}},
        // Tempo bills an account's customer; a worklog billed at 0 hours is not billable.
        {.shape = {.id = "tempo", .name = shape_texts::tempo, .dateOrder = DateOrder::dayFirst},
            .signature = {{"issuekey"}, {"workdate"}, {"hours", "billedhours"}},
            .known = {"issuekey", "issuesummary", "hours", "workdate", "username", "fullname", "author", "period",
                "accountkey", "accountname", "accountlead", "accountcategory", "accountcustomer", "activityname",
                "component", "allcomponents", "versionname", "issuetype", "issuestatus", "projectkey", "projectname",
                "epic", "epiclink", "workdescription", "parentkey", "reporter", "externalhours", "billedhours",
                "issueoriginalestimate", "issueremainingestimate", "locationname", "teamname", "worklogid"},
            .fields = {{keys::hours, {"hours", "billedhours"}}, {keys::client, {"accountcustomer"}},
                {keys::project, {"projectname", "accountname"}}, {keys::person, {"fullname", "username", "author"}},
                {keys::date, {"workdate"}}, {keys::billable, {"billedhours"}},
                {keys::task, {"issuesummary", "issuekey"}}, {keys::description, {"workdescription"}}}},
        // Its start and end write the date too, so the start dates the entry.
        {.shape = {.id = "solidtime", .name = shape_texts::solidtime, .dateOrder = DateOrder::dayFirst},
            .signature = {{"start"}, {"end"}, {"durationdecimal"}},
            .known = {"description", "task", "project", "client", "user", "start", "end", "duration", "durationdecimal",
                "billable", "tags"},
            .fields = {{keys::hours, {"durationdecimal", "duration"}}, {keys::client, {"client"}},
                {keys::project, {"project"}}, {keys::person, {"user"}}, {keys::date, {"start"}},
                {keys::billable, {"billable"}}, {keys::task, {"task"}}, {keys::description, {"description"}},
                {keys::start, {"start"}}, {keys::end, {"end"}}}},
    };
    return rules;
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A pattern without a trailing "*" must equal the header. With one, the header must start with the
// stem and then add nothing or exactly three ASCII letters: "billablerate*" matches "billablerate"
// and "billablerateusd", but not "billablerates".
bool matches(HeaderPattern pattern, std::string_view header)
{
    if (!pattern.ends_with('*'))
        return header == pattern;
    const std::string_view stem = pattern.substr(0, pattern.size() - 1);
    if (!header.starts_with(stem))
        return false;
    const std::string_view code = header.substr(stem.size());
    return code.empty() || (code.size() == 3 && std::all_of(code.begin(), code.end(), isAsciiLetter));
}

// The table's headers as normaliseHeader writes them, in column order.
class TableHeaders {
public:
    // A column past the end of the header row gets an empty header. columnFor and knownCount both
    // skip empty headers, so such a column never matches a pattern and never counts for or against
    // a shape.
    explicit TableHeaders(const LoadedTable& table)
        : keys_(table.columnKeys())
    {
        for (std::size_t i = 0; i < keys_.size(); ++i)
            headers_.push_back(i < table.headers().size() ? normaliseHeader(table.headers()[i]) : std::string());
    }

    // The key of the first column whose header the pattern matches; empty for none.
    std::string columnFor(HeaderPattern pattern) const
    {
        for (std::size_t i = 0; i < headers_.size(); ++i) {
            if (!headers_[i].empty() && matches(pattern, headers_[i]))
                return keys_[i];
        }
        return {};
    }

    // The value of a field rule's header: one column, or two joined by "+".
    std::string valueFor(HeaderPattern pattern) const
    {
        // For "firstname+lastname", both columns must be found, and they are joined with
        // joinColumnKeys. If either is missing, the result is empty, so the field stays unmapped
        // instead of taking half a name. A pattern without "+" leaves the second part empty and
        // returns the single column.
        const JoinedKeys parts = splitJoinedKeys(pattern);
        const std::string first = columnFor(parts.first);
        if (parts.second.empty() || first.empty())
            return first;
        const std::string second = columnFor(parts.second);
        return second.empty() ? std::string() : joinColumnKeys(first, second);
    }

    // How many of the table's headers the shape knows, or none when the table lacks
    // what tells the shape apart or too many of its headers are unknown to it.
    std::optional<std::size_t> knownCount(const ShapeRules& rules) const
    {
        // Each signature group needs at least one header present; a single missing group rules the
        // shape out, whatever else matches.
        for (const std::vector<HeaderPattern>& group : rules.signature) {
            const bool present = std::any_of(
                group.begin(), group.end(), [&](HeaderPattern pattern) { return !columnFor(pattern).empty(); });
            if (!present)
                return std::nullopt;
        }
        std::size_t named = 0;
        std::size_t known = 0;
        for (const std::string& header : headers_) {
            if (header.empty())
                continue;
            ++named;
            known += std::any_of(rules.known.begin(), rules.known.end(),
                [&](HeaderPattern pattern) { return matches(pattern, header); });
        }
        // At least three quarters of the named headers must be known, checked in integers. With 10
        // named headers, 7 known gives 28 < 30 and is rejected, while 8 known gives 32 and returns
        // 8.
        if (known * 4 < named * 3)
            return std::nullopt;
        return known;
    }

private:
    const std::vector<std::string>& keys_;
    std::vector<std::string> headers_;
};

} // namespace

const std::vector<KnownShape>& knownShapes()
{
    // Copied out of shapeRules in the same order, so a position in one names the same shape in the
    // other.
    static const std::vector<KnownShape> shapes = [] {
        std::vector<KnownShape> all;
        for (const ShapeRules& rules : shapeRules())
            all.push_back(rules.shape);
        return all;
    }();
    return shapes;
}

std::optional<Recognition> recogniseShape(
    const ToolDescriptor& descriptor, const LoadedTable& table, FieldValues fieldValues)
{
    const TableHeaders headers(table);
    const ShapeRules* best = nullptr;
    std::size_t bestCount = 0;
    // The highest known count wins. A tie keeps the earlier shape in shapeRules, because only a
    // strictly greater count replaces it.
    for (const ShapeRules& rules : shapeRules()) {
        const std::optional<std::size_t> count = headers.knownCount(rules);
        if (count && (!best || *count > bestCount)) {
            best = &rules;
            bestCount = *count;
        }
    }
    // When no shape passes its signature and three-quarter test, there is no recognition. The
    // caller's field values stay untouched, since this function works on its own copy.
    if (!best)
        return std::nullopt;

    // Every column field is cleared first, so a column chosen by earlier mapping does not survive
    // for a field that the shape's rules leave unmapped.
    for (const FieldSpec& field : descriptor.fields) {
        if (field.kind == OptionKind::column)
            fieldValues[std::string(field.key)].clear();
    }
    // Each rule's value is written into fieldValues even when the descriptor has no such field. A
    // rule with no matching column leaves its field empty if it is one of the descriptor's column
    // fields.
    for (const FieldRule& rule : best->fields) {
        for (const HeaderPattern pattern : rule.headers) {
            if (std::string value = headers.valueFor(pattern); !value.empty()) {
                fieldValues[std::string(rule.fieldKey)] = std::move(value);
                break;
            }
        }
    }

    // What the values imply, as the warnings under the columns would say it.
    const auto valueOf = [&](std::string_view key) -> const std::string& { return fieldValueOf(fieldValues, key); };
    // hasFitWarning never warns for an unmapped field, so only the number fields this shape mapped
    // can turn on the decimal-comma option. Any one of hours, rate or amount is enough, and
    // nothing here turns the option off.
    for (const std::string_view number : {keys::hours, keys::rate, keys::amount}) {
        if (hasFitWarning(table, valueOf(number), number, ColumnWarning::decimalComma))
            fieldValues[std::string(keys::decimalComma)] = "yes";
    }
    // A billable column holding a word for "no" in another language switches on the any-language
    // yes/no option.
    if (hasFitWarning(table, valueOf(keys::billable), keys::billable, ColumnWarning::foreignNo))
        fieldValues[std::string(keys::yesNoAnyLanguage)] = "yes";
    const std::string& date = valueOf(keys::date);
    // checkDateOrder with auto_ gives a warning only when the column's vote is undecided and some
    // date reads differently each way. Only then does the shape's default order apply; otherwise
    // the order stays automatic, so the file's own vote decides.
    const bool datesUndecided = !date.empty() && checkDateOrder(table, date, DateOrder::auto_).has_value();
    const bool startAndEnd = !valueOf(keys::start).empty() && !valueOf(keys::end).empty();
    const bool checksOverlaps = startAndEnd || !valueOf(keys::description).empty();
    // best points into shapeRules, so the pointer difference is its position there, and
    // knownShapes holds the same shape at that position.
    const std::size_t shapeIndex = static_cast<std::size_t>(best - shapeRules().data());
    return Recognition{.shape = &knownShapes()[shapeIndex],
        .fieldValues = std::move(fieldValues),
        .dateOrder = datesUndecided ? best->shape.dateOrder : DateOrder::auto_,
        .checksOverlaps = checksOverlaps};
}

std::string recognisedSentence(const KnownShape& shape)
{
    // The shape's name is passed as the "shape" argument and filled into the English form of the
    // recognised sentence.
    return englishText({shape_texts::recognised, {{"shape", std::string(shape.name)}}});
}

} // namespace tallyline
