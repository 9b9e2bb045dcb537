#include "cli/input_file.h"

#include "analysis/timesheet_tool.h"
#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tallyline {

LoadedTable loadCommandLineInput(const CommandLine& line)
{
    if (!line.file) {
        const InputSpec& input = timesheetTool.inputs.front();
        return loadTable(std::string(input.sampleCsv), "sample-" + std::string(input.id) + ".csv");
    }
    const std::filesystem::path path(*line.file);
    const std::size_t maxBytes = line.maxBytes.value_or(userFileMaxBytes);
    // Refuse an oversized file before reading it, as the app's file picker does.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes)
        throw TableInputError(fileTooLargeMessage(maxBytes));

    std::ifstream stream(path, std::ios::binary);
    if (!stream || error)
        throw TableInputError("Could not read " + path.string() + ".");
    // One allocation of the known size: growing a buffer byte by byte would copy a
    // 20 MB file many times over.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(stream.gcount()) != bytes.size())
        throw TableInputError("Could not read " + path.string() + ".");
    return loadTable(std::move(bytes), path.filename().string(), maxBytes);
}

} // namespace tallyline
