#pragma once

#include "cli/analyze_command.h"
#include "cli/table_command.h"

#include <sstream>
#include <string>

namespace tallyline {

// The documents the command line writes, caught whole so tests can compare them.
inline std::string analysisJson(const FieldValues& fieldValues, const AnalysisResult& result,
    const InvoicePeriod& period = {}, const KnownShape* recognised = nullptr)
{
    std::ostringstream out;
    writeAnalysisJson(fieldValues, result, period, out, recognised);
    return out.str();
}

inline std::string loadedTableJson(const LoadedTable& table)
{
    std::ostringstream out;
    writeLoadedTableJson(table, out);
    return out.str();
}

} // namespace tallyline
