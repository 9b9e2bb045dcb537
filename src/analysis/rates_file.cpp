/*
 * Turns a rates file's bytes into rate rules: decodes the text, detects its delimiter, and splits
 * it into lines and each line into trimmed fields. The header must come before any rule. Each
 * later non-blank line becomes one rule, checked for field count, a known scope, the names its
 * scope requires and allows, and a finite rate. Any problem throws a RatesFileError naming the
 * line, so a file yields either all its rules or none. Blank lines are counted too, so line
 * numbers count from the file's first line.
 */
#include "analysis/rates_file.h"

#include "analysis/cell_values.h"
#include "table_input/csv_rows.h"
#include "table_input/text_decoding.h"
#include "text/unicode_text.h"

#include <cmath>
#include <map>
#include <tuple>

namespace tallyline {

namespace {

constexpr std::string_view header = "scope,client,project,person,rate";
constexpr std::size_t fieldCount = 5;

// One line's fields, trimmed. A quoted field may hold the delimiter and doubled
// quotes; a rule never spans lines, so a quote left open ends with its line.
std::vector<std::string> splitLine(std::string_view line, char delimiter)
{
    // Starts with one empty field and each delimiter outside quotes adds one, so "a,,b" gives
    // three fields and an empty line gives one.
    std::vector<std::string> fields(1);
    bool insideQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (insideQuotes) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                insideQuotes = false;
        } else if (c == '"') {
            insideQuotes = true;
        } else if (c == delimiter) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming after the split also strips blanks that were inside quotes.
    for (std::string& field : fields)
        field = std::string(trimText(field));
    return fields;
}

std::string linePrefix(std::size_t lineNumber)
{
    return "Rates file line " + std::to_string(lineNumber) + ": ";
}

// What a rule of the scope must name, as the message says it: "a person and a project".
std::string requiredWording(const RuleNames& required)
{
    std::string wording;
    // Names are listed person, project, client, so a person-project rule reads "a person and a
    // project".
    for (const auto& [name, isRequired] :
        {std::pair{"person", required.person}, {"project", required.project}, {"client", required.client}}) {
        if (isRequired)
            wording += (wording.empty() ? "a " : " and a ") + std::string(name);
    }
    return wording;
}

// What a rule of the scope must leave empty, as the message says it: "client and project".
std::string unusedWording(const RuleNames& used)
{
    std::string wording;
    // For a person rule this gives "client and project"; a person-project rule uses every name, so
    // it never reaches this wording.
    for (const auto& [name, isUsed] :
        {std::pair{"client", used.client}, {"project", used.project}, {"person", used.person}}) {
        if (!isUsed)
            wording += (wording.empty() ? "" : " and ") + std::string(name);
    }
    return wording;
}

RateRule readRule(const std::vector<std::string>& fields, std::size_t lineNumber)
{
    const std::string prefix = linePrefix(lineNumber);
    if (fields.size() != fieldCount)
        throw RatesFileError(
            prefix + "expected 5 fields (" + std::string(header) + "), found " + std::to_string(fields.size()) + ".");
    // Only the scope is lower-cased; names keep their case because rules match them exactly.
    const std::optional<RateScope> scope = rateScopeFromWord(lowerCase(fields[0]));
    if (!scope)
        throw RatesFileError(
            prefix + "unknown scope \"" + fields[0] + "\"; use client, project, person or person-project.");
    const RateRule rule{
        .scope = *scope, .client = fields[1], .project = fields[2], .person = fields[3], .rate = fields[4]};

    const ScopeNames names = scopeNamesOf(*scope);
    const std::string scopeWord(rateScopeWord(*scope));
    const bool missing = (names.required.client && rule.client.empty())
        || (names.required.project && rule.project.empty()) || (names.required.person && rule.person.empty());
    if (missing)
        throw RatesFileError(prefix + "a " + scopeWord + " rule needs " + requiredWording(names.required) + ".");
    // Checked after the missing names, so a rule that lacks one name and has a stray one reports
    // the missing name.
    const bool extra = (!names.used.client && !rule.client.empty()) || (!names.used.project && !rule.project.empty())
        || (!names.used.person && !rule.person.empty());
    if (extra)
        throw RatesFileError(prefix + "a " + scopeWord + " rule leaves " + unusedWording(names.used) + " empty.");
    // The rule keeps the rate as typed, and this only checks that it reads; the finiteness test
    // also rejects readings such as infinity.
    const std::optional<double> rate = readTypedNumber(rule.rate);
    if (!rate || !std::isfinite(*rate))
        throw RatesFileError(prefix + "the rate \"" + rule.rate + "\" is not a number.");
    return rule;
}

bool isHeader(const std::vector<std::string>& fields)
{
    std::string joined;
    for (const std::string& field : fields)
        joined += (joined.empty() ? "" : ",") + lowerCase(field);
    // Case-insensitive, but the five names must appear in this order, with nothing more.
    return joined == header;
}

} // namespace

std::vector<RateRule> readRatesFile(std::string bytes)
{
    const std::string text = decodeText(std::move(bytes));
    const char delimiter = detectDelimiter(text);
    std::vector<RateRule> rules;
    // The line each rule's names were first given on, to name both lines of a repeat.
    std::map<std::tuple<RateScope, std::string, std::string, std::string>, std::size_t> firstLines;
    bool headerSeen = false;
    std::size_t lineNumber = 0;
    // The `<=` lets the loop read the text after the last newline, even when it is empty; start
    // then passes the size and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Blank lines are skipped before the header too, so the header may follow them.
        if (isBlank(line))
            continue;
        const std::vector<std::string> fields = splitLine(line, delimiter);
        if (!headerSeen) {
            if (!isHeader(fields))
                throw RatesFileError(
                    linePrefix(lineNumber) + "the rates file begins with the header " + std::string(header) + ".");
            headerSeen = true;
            continue;
        }
        RateRule rule = readRule(fields, lineNumber);
        // A repeat is judged on scope and names only, so the same names with two different rates
        // are rejected rather than one of them winning.
        const auto [first, added]
            = firstLines.emplace(std::tuple{rule.scope, rule.client, rule.project, rule.person}, lineNumber);
        if (!added)
            throw RatesFileError(
                linePrefix(lineNumber) + "repeats the rule of line " + std::to_string(first->second) + ".");
        rules.push_back(std::move(rule));
    }
    // Reached when the file is empty or all blank.
    if (!headerSeen)
        throw RatesFileError("The rates file is empty; it begins with the header " + std::string(header) + ".");
    return rules;
}

} // namespace tallyline
