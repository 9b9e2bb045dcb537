/*
 * Reads a file into a buffer sized from the filesystem's report. Any shortfall, such as a file
 * that shrank between the size query and the read, counts as failure.
 */
#include "table_input/whole_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tallyline {

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(stream.gcount()) != bytes.size())
        return std::nullopt;
    return bytes;
}

} // namespace tallyline
