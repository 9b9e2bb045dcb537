#include "cli/command_line.h"

#include <charconv>
#include <string_view>

namespace tallyline {

const char* const usageText =
    "Usage:\n"
    "  tallyline table (FILE | --sample) [--json] [--max-bytes N]\n"
    "  tallyline analyze (FILE | --sample) [--map FIELD=COLUMNKEY]... [--rate-default TEXT]\n"
    "                    [--maxday TEXT] [--json] [--csv INDEX --out PATH] [--report PATH]\n";

namespace {

std::size_t parseCount(const std::string& option, const std::string& text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError(option + " takes a whole number, not \"" + text + "\".");
    return value;
}

bool takesValue(std::string_view option)
{
    return option == "--max-bytes" || option == "--map" || option == "--rate-default" || option == "--maxday"
        || option == "--csv" || option == "--out" || option == "--report";
}

bool allowedFor(Command command, std::string_view option)
{
    if (option == "--json" || option == "--sample")
        return true;
    if (command == Command::table)
        return option == "--max-bytes";
    return option == "--map" || option == "--rate-default" || option == "--maxday" || option == "--csv"
        || option == "--out" || option == "--report";
}

} // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("Name a command: table or analyze.");
    CommandLine line;
    if (arguments[0] == "table")
        line.command = Command::table;
    else if (arguments[0] == "analyze")
        line.command = Command::analyze;
    else
        throw UsageError("Unknown command \"" + arguments[0] + "\".");

    bool sample = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word.size() < 2 || word.compare(0, 2, "--") != 0 || word == "--") {
            if (line.file)
                throw UsageError("Give one file only.");
            line.file = word;
            continue;
        }
        std::string option = word;
        std::optional<std::string> value;
        if (const auto equals = word.find('='); equals != std::string::npos) {
            option = word.substr(0, equals);
            value = word.substr(equals + 1);
        }
        if (!allowedFor(line.command, option))
            throw UsageError("Unknown option " + option + ".");
        if (takesValue(option) && !value) {
            if (i + 1 >= arguments.size())
                throw UsageError(option + " needs a value.");
            value = arguments[++i];
        }
        if (!takesValue(option) && value)
            throw UsageError(option + " takes no value.");

        if (option == "--json") {
            line.json = true;
        } else if (option == "--sample") {
            sample = true;
        } else if (option == "--max-bytes") {
            line.maxBytes = parseCount(option, *value);
        } else if (option == "--map") {
            const auto equals = value->find('=');
            if (equals == std::string::npos || equals == 0)
                throw UsageError("--map takes FIELD=COLUMNKEY, not \"" + *value + "\".");
            line.mappings.emplace_back(value->substr(0, equals), value->substr(equals + 1));
        } else if (option == "--rate-default") {
            line.rateDefault = *value;
        } else if (option == "--maxday") {
            line.maxDay = *value;
        } else if (option == "--csv") {
            line.csvTableIndex = parseCount(option, *value);
        } else if (option == "--out") {
            line.csvOutPath = *value;
        } else if (option == "--report") {
            line.reportPath = *value;
        }
    }
    if (sample == line.file.has_value())
        throw UsageError("Give either a file or --sample.");
    if (line.csvTableIndex.has_value() != line.csvOutPath.has_value())
        throw UsageError("--csv and --out go together.");
    return line;
}

} // namespace tallyline
