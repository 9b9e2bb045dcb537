/*
 * Turns a file's bytes into a LoadedTable by one of two routes. Empty input and input over
 * `maxBytes` are rejected first. A lower-cased name ending in .xlsx or .xlsm, or bytes starting
 * with "PK", go to the workbook reader, which also checks the row limit and passes on the sheet
 * name. Everything else is decoded and split as delimited text, and both routes end in
 * buildLoadedTable.
 */
#include "table_input/file_intake.h"

#include "table_input/csv_rows.h"
#include "table_input/table_input_error.h"
#include "table_input/table_limits.h"
#include "table_input/text_decoding.h"
#include "table_input/xlsx_workbook.h"
#include "text/unicode_text.h"

namespace tallyline {

namespace {

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

LoadedTable loadDelimitedText(std::string bytes, const std::string& fileName)
{
    std::string text = decodeText(std::move(bytes));
    RawRows rows = parseCsvRows(std::move(text));
    return buildLoadedTable(std::move(rows), fileName, std::nullopt);
}

LoadedTable loadWorkbook(const std::string& bytes, const std::string& fileName)
{
    Workbook workbook = readWorkbook(bytes);
    // The header row counts toward a workbook's limit.
    if (workbook.rows.rowCount() > maxWorkbookRows)
        throw TableInputError(tooManyRowsMessage);
    return buildLoadedTable(std::move(workbook.rows), fileName, std::move(workbook.sheetName));
}

} // namespace

std::string fileTooLargeMessage(std::size_t maxBytes)
{
    // Integer division rounds down to whole MiB: 20971520 gives 20 and 15728640 gives 15.
    return "The file is larger than " + std::to_string(maxBytes / 1048576) + " MB.";
}

LoadedTable loadTable(std::string bytes, const std::string& fileName, std::size_t maxBytes)
{
    if (bytes.empty())
        throw TableInputError("The file is empty.");
    if (bytes.size() > maxBytes)
        throw TableInputError(fileTooLargeMessage(maxBytes));

    const std::string lowerName = lowerCase(fileName);
    // A file of fewer than five bytes never counts as a zip, even when it starts with "PK".
    const bool hasZipSignature = bytes.size() >= 5 && bytes[0] == 'P' && bytes[1] == 'K';
    const bool isWorkbook = endsWith(lowerName, ".xlsx") || endsWith(lowerName, ".xlsm") || hasZipSignature;
    if (isWorkbook)
        return loadWorkbook(bytes, fileName);
    // Reached only by a name ending in ".xls" whose bytes lack the zip signature; one that has it
    // was already read as a workbook.
    if (!hasZipSignature && endsWith(lowerName, ".xls"))
        throw TableInputError("Old .xls files are not supported. Save the file as .xlsx or .csv.");
    return loadDelimitedText(std::move(bytes), fileName);
}

} // namespace tallyline
