#include "table_input/file_intake.h"

#include "table_input/csv_rows.h"
#include "table_input/table_input_error.h"
#include "table_input/text_decoding.h"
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
    RawRows rows = parseCsvRows(text);
    text = {}; // the rows hold their own copy of every field
    return buildLoadedTable(std::move(rows), fileName, std::nullopt);
}

} // namespace

std::string fileTooLargeMessage(std::size_t maxBytes)
{
    return "The file is larger than " + std::to_string(maxBytes / 1048576) + " MB.";
}

LoadedTable loadTable(std::string bytes, const std::string& fileName, std::size_t maxBytes)
{
    if (bytes.empty())
        throw TableInputError("The file is empty.");
    if (bytes.size() > maxBytes)
        throw TableInputError(fileTooLargeMessage(maxBytes));

    const std::string lowerName = lowerCase(fileName);
    const bool hasZipSignature = bytes.size() >= 5 && bytes[0] == 'P' && bytes[1] == 'K';
    const bool isWorkbook = endsWith(lowerName, ".xlsx") || endsWith(lowerName, ".xlsm") || hasZipSignature;
    // FIXME: workbooks are read as delimited text until the workbook reader exists.
    (void)isWorkbook;
    if (!hasZipSignature && endsWith(lowerName, ".xls"))
        throw TableInputError("Old .xls files are not supported. Save the file as .xlsx or .csv.");
    return loadDelimitedText(std::move(bytes), fileName);
}

} // namespace tallyline
