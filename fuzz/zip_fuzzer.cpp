// The archive reader on arbitrary bytes: open, then extract every entry.

#include "table_input/table_input_error.h"
#include "table_input/zip_archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        tallyline::ZipArchive archive = tallyline::openArchive(bytes);
        std::vector<std::string> names;
        for (const auto& [name, info] : archive.entries())
            names.push_back(name);
        for (const std::string& name : names) {
            try {
                (void)archive.readEntry(name);
            } catch (const tallyline::TableInputError&) {
                // A failed extraction leaves the archive usable: go on with the others.
            }
        }
    } catch (const tallyline::TableInputError&) {
    }
    return 0;
}
