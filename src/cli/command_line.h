#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tallyline {

// The words of the command line do not make a valid call; the program exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the command was asked to write could not be written; exits with 1.
class OutputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Command { table, analyze };

struct CommandLine {
    Command command = Command::table;
    // The file to read, or none with --sample (the built-in sample timesheet).
    std::optional<std::string> file;
    bool json = false;
    std::optional<std::size_t> maxBytes;
    // --map FIELD=COLUMNKEY, in the order given; an empty column key unmaps the field.
    std::vector<std::pair<std::string, std::string>> mappings;
    std::optional<std::string> rateDefault;
    std::optional<std::string> maxDay;
    std::optional<std::size_t> csvTableIndex;
    std::optional<std::string> csvOutPath;
    std::optional<std::string> reportPath;
};

// Options may come in any order, before or after FILE, as "--name value" or
// "--name=value". Throws UsageError.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

extern const char* const usageText;

} // namespace tallyline
