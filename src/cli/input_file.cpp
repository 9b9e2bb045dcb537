/*
 * Turns the command line's input into a LoadedTable: the first input's built-in sample when no
 * file is named, otherwise the named file, held to --max-bytes or the user-file limit.
 */
#include "cli/input_file.h"

#include "analysis/timesheet_tool.h"
#include "table_input/file_intake.h"
#include "table_input/table_input_error.h"
#include "table_input/whole_file.h"

#include <filesystem>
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
    // The size is checked before anything is read; if file_size fails, error is set and the read
    // is skipped, so the user gets the could-not-read message instead.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes)
        throw TableInputError(fileTooLargeMessage(maxBytes));

    std::optional<std::string> bytes = error ? std::nullopt : readWholeFile(path.string());
    if (!bytes)
        throw TableInputError("Could not read " + path.string() + ".");
    return loadTable(std::move(*bytes), path.filename().string(), maxBytes);
}

} // namespace tallyline
