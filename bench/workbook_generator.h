#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tallyline::bench {

// The largest timesheet workbook within the archive limits: one worksheet part just under
// 32 MiB of rows of eight columns (date as a date-styled number, client, project and
// person as shared strings, hours and rate as numbers, a billable flag and a description
// as shared strings), the same bytes on every run. Parts are deflated as spreadsheet
// programs do.
struct GeneratedWorkbook {
    std::string bytes; // the whole .xlsx file
    std::string sheetDeflated; // the raw DEFLATE stream of the worksheet part
    std::string stringsDeflated; // the raw DEFLATE stream of the shared strings part
    std::size_t sheetBytes = 0; // the worksheet part's expanded size
    std::size_t stringsBytes = 0; // the shared strings part's expanded size
    std::size_t dataRows = 0;
};

GeneratedWorkbook generateTimesheetWorkbook();

// The same timesheet with as many rows as a workbook may hold (200 000 with the header),
// which makes its worksheet part larger than a part may be.
std::string generateOversizedTimesheetWorkbook();

// Workbooks within every archive limit whose parts are built to cost a reader the most:
// a part of empty elements as the sheet and as the styles, a 1 MiB shared string in each
// of some 1.6 million cells, rows nested in rows, elements nested as deep as the part
// allows, and one attribute value as large as the part.
struct HostileWorkbook {
    std::string name;
    std::string bytes;
};
std::vector<HostileWorkbook> generateHostileWorkbooks();

} // namespace tallyline::bench
