#pragma once

#include <string>
#include <string_view>

namespace tallyline {

// The canonical name of a part inside a workbook archive: leading slashes, empty and
// "." segments dropped, each ".." removing the segment before it (or nothing at the
// top). Backslashes are ordinary characters. "/xl//worksheets/./sheet1.xml" gives
// "xl/worksheets/sheet1.xml"; "xl/../../docProps/app.xml" gives "docProps/app.xml".
std::string normalizePartPath(std::string_view path);

} // namespace tallyline
