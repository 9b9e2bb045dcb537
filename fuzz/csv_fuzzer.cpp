// Delimited text through the whole intake path: decoding, records and the table.

#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const tallyline::LoadedTable table = tallyline::loadTable(
            std::string(reinterpret_cast<const char*>(data), size), "fuzz.csv", tallyline::userFileMaxBytes);
        for (const tallyline::TableRow& row : table.rows())
            (void)table.cellsOf(row);
    } catch (const tallyline::TableInputError&) {
        // Refusing a file with a message is a valid outcome; anything else is a finding.
    }
    return 0;
}
