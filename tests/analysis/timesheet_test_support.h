#pragma once

// Small builders shared by the analysis tests: a timesheet from CSV text, the usual
// mapping, a result table by its title, findings without their keyed texts, rate rules
// of each scope, roundings and long texts.

#include "analysis/descriptor_and_result.h"
#include "analysis/rate_rules.h"
#include "analysis/rounding.h"
#include "table_input/csv_rows.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline::timesheet_test {

inline constexpr double infinity = std::numeric_limits<double>::infinity();
inline constexpr std::size_t oneMebibyte = 1 << 20;

// The findings as the documents print them, without their keyed texts.
inline std::vector<Finding> inEnglish(std::vector<Finding> findings)
{
    for (Finding& finding : findings) {
        finding.titleText = {};
        finding.detailText = {};
    }
    return findings;
}

// The piece repeated until the text is at least totalSize bytes long.
inline std::string repeated(std::string_view piece, std::size_t totalSize)
{
    std::string text;
    while (text.size() < totalSize)
        text += piece;
    return text;
}

inline Rounding roundingOf(int minutes, RoundingDirection direction, RoundingUnit unit = RoundingUnit::entry)
{
    return {.incrementMinutes = minutes, .direction = direction, .unit = unit};
}

inline RateRule clientRule(const char* client, const char* rate)
{
    return {.scope = RateScope::client, .client = client, .project = "", .person = "", .rate = rate};
}
inline RateRule projectRule(const char* client, const char* project, const char* rate)
{
    return {.scope = RateScope::project, .client = client, .project = project, .person = "", .rate = rate};
}
inline RateRule personRule(const char* person, const char* rate)
{
    return {.scope = RateScope::person, .client = "", .project = "", .person = person, .rate = rate};
}
inline RateRule personProjectRule(const char* client, const char* project, const char* person, const char* rate)
{
    return {.scope = RateScope::personProject, .client = client, .project = project, .person = person, .rate = rate};
}

inline LoadedTables timesheetOf(std::string_view csv)
{
    return {{"time", buildLoadedTable(parseCsvRows(std::string(csv)), "t.csv", std::nullopt)}};
}

// Every field mapped to the column of its own name, with the given default rate and
// the default threshold.
inline FieldValues sameNameMapping(std::string defaultRate = "0")
{
    return {{"hours", "hours"}, {"client", "client"}, {"project", "project"}, {"person", "person"}, {"date", "date"},
        {"billable", "billable"}, {"rate", "rate"}, {"rate_default", std::move(defaultRate)}, {"maxday", "12"}};
}

// A metric's value by its label, or "(none)".
inline std::string metric(const AnalysisResult& result, std::string_view label)
{
    for (const Metric& m : result.metrics) {
        if (m.label == label)
            return m.value;
    }
    return "(none)";
}

inline const ResultTable& tableTitled(const AnalysisResult& result, std::string_view title)
{
    for (const ResultTable& table : result.tables) {
        if (table.title == title)
            return table;
    }
    throw std::runtime_error("no table " + std::string(title));
}

// A metric by its label, so that a test does not depend on where it stands.
inline const Metric& metricLabelled(const AnalysisResult& result, std::string_view label)
{
    for (const Metric& metric : result.metrics) {
        if (metric.label == label)
            return metric;
    }
    throw std::runtime_error("no metric " + std::string(label));
}

} // namespace tallyline::timesheet_test
