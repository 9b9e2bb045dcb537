#pragma once

#include <cstddef>
#include <string>

namespace tallyline::bench {

// The largest timesheet workbook within the archive limits: one worksheet part just under
// 32 MiB of rows of eight columns (date as a date-styled number, client, project and
// person as shared strings, hours and rate as numbers, a billable flag and a description
// as shared strings), the same bytes on every run. Parts are deflated as spreadsheet
// programs do.
struct GeneratedWorkbook {
    std::string bytes;            // the whole .xlsx file
    std::string sheetDeflated;    // the raw DEFLATE stream of the worksheet part
    std::string stringsDeflated;  // the raw DEFLATE stream of the shared strings part
    std::size_t sheetBytes = 0;   // the worksheet part's expanded size
    std::size_t stringsBytes = 0; // the shared strings part's expanded size
    std::size_t dataRows = 0;
};

GeneratedWorkbook generateTimesheetWorkbook();

} // namespace tallyline::bench
