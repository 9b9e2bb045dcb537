#pragma once

// The tool's constant description and the immutable result of one run.

#include "analysis/counted_text.h"
#include "analysis/invoice_rules.h"
#include "table_input/loaded_table.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

// Declared order matters: findings and the severity filters follow it.
enum class Severity { high, medium, low, info };
static_assert(Severity::high < Severity::medium && Severity::medium < Severity::low && Severity::low < Severity::info);
enum class Tone { neutral, good, warn, bad };
// `toggle`: an on/off option whose value is "yes" or "no".
enum class OptionKind { column, number, choice, toggle };
// How numeric dates such as "03/04/2024" read: `auto_` follows the file's day/month
// vote (`auto` is a keyword, hence the underscore); the other two are the user's word
// for a file whose dates cannot say.
enum class DateOrder { auto_, dayFirst, monthFirst };

std::string_view severityName(Severity severity);
std::string_view toneName(Tone tone);

// A sentence of a result as its text key, the English with named placeholders such as
// "{n}", and the values that fill them, each written as the English sentence shows it.
// `englishText` gives the sentence that the documents print; a screen translates the key
// and fills in the same values. A counted text (counted_text.h) brings its English for a
// count of one, which `englishText` takes when "{n}" is one.
struct KeyedText {
    using Values = std::vector<std::pair<std::string_view, std::string>>;

    std::string_view key;
    Values values;
    std::string_view englishOne;

    KeyedText() = default;
    KeyedText(std::string_view key, Values values = {})
        : key(key)
        , values(std::move(values))
    { }
    KeyedText(const CountedText& text, Values values)
        : key(text.key)
        , values(std::move(values))
        , englishOne(text.englishOne)
    { }
    bool operator==(const KeyedText&) const = default;
};

std::string englishText(const KeyedText& text);

struct Metric {
    std::string label;
    std::string value;
    Tone tone = Tone::neutral;
    bool operator==(const Metric&) const = default;
};

struct Finding {
    Severity severity = Severity::info;
    std::string title;
    std::string detail;
    std::optional<std::string> amount;
    // The title and detail as keyed texts; empty keys for a finding made elsewhere.
    KeyedText titleText;
    KeyedText detailText;
    bool operator==(const Finding&) const = default;
};

// A finding whose title and detail are keyed texts, with their English filled in.
Finding keyedFinding(
    Severity severity, KeyedText title, KeyedText detail, std::optional<std::string> amount = std::nullopt);

struct ResultTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // When present, one severity per row, parallel to `rows`.
    std::optional<std::vector<Severity>> rowSeverities;
    // When present, the keyed text of each row's last cell (the Problem of "Entries to
    // fix"), parallel to `rows`; the cell holds its English.
    std::optional<std::vector<KeyedText>> problemTexts;
    bool operator==(const ResultTable&) const = default;
};

struct AnalysisResult {
    std::vector<Metric> metrics;
    std::string summary;
    // The summary's sentences, which `summary` joins with a space.
    std::vector<KeyedText> summaryText;
    std::vector<Finding> findings; // ordered by severity, high first
    std::vector<ResultTable> tables;
    bool operator==(const AnalysisResult&) const = default;
};

// Input id to loaded table; field key to text (a missing key reads as empty text).
using LoadedTables = std::map<std::string, LoadedTable>;
using FieldValues = std::map<std::string, std::string>;

// The field's text, empty when the key is missing.
const std::string& fieldValueOf(const FieldValues& fieldValues, std::string_view key);

// The period, the totals by time and the date order of a run (time_options.h).
struct TimeOptions;

using AnalyzeFunction = AnalysisResult (*)(const LoadedTables& loadedTables, const FieldValues& fieldValues,
    const InvoiceRules& invoiceRules, const TimeOptions& timeOptions);

struct InputSpec {
    std::string_view id;
    std::string_view label;
    std::string_view hint;
    std::string_view sampleCsv;
};

struct FieldSpec {
    std::string_view key;
    std::string_view label;
    std::string_view help;
    std::string_view defaultValue;
    std::string_view inputId;
    OptionKind kind = OptionKind::column;
    std::vector<std::string_view> synonyms;
    std::vector<std::string_view> choices;
    bool optional = false;
};

// The field with this key among `fields`, or none.
constexpr const FieldSpec* fieldWithKey(const std::vector<FieldSpec>& fields, std::string_view key)
{
    for (const FieldSpec& field : fields) {
        if (field.key == key)
            return &field;
    }
    return nullptr;
}

struct ToolDescriptor {
    std::string_view id;
    std::string_view title;
    std::string_view tagline;
    std::string_view description;
    std::string_view runLabel;
    std::string_view resultsTitle;
    // Name of the tool's icon among the application's icons (an outlined timer).
    std::string_view icon;
    std::vector<InputSpec> inputs;
    std::vector<FieldSpec> fields;
    AnalyzeFunction analyze = nullptr;
};

} // namespace tallyline
