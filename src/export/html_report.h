#pragma once

#include "analysis/descriptor_and_result.h"

#include <string>
#include <string_view>

namespace tallyline {

inline constexpr std::string_view reportFileName = "tallyline-report.html";
inline constexpr std::string_view reportSavedMessage = "Report saved. Open it and print or save as PDF.";

// Replaces & " ' < > and / with character references.
std::string escapeHtml(std::string_view text);

// The whole result as one self-contained, printable page on a single line. Tables show
// at most 2,000 rows each (the CSV export has them all). `reportDate` is the local date
// as year-month-day; `makerAddress` is the maker's web address for the footer.
std::string buildHtmlReport(const AnalysisResult& result, std::string_view reportDate, std::string_view makerAddress);

// The maker's web address this build prints in the report footer.
std::string_view makerWebAddress();

} // namespace tallyline
