#include "cli/command_line.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tallyline {

namespace {

std::size_t parseCount(std::string_view option, const std::string& text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw UsageError(std::string(option) + " takes a whole number, not \"" + text + "\".");
    return value;
}

const OptionSpec* findOption(std::string_view name)
{
    const auto& options = commandLineOptions();
    const auto found = std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
    return found == options.end() ? nullptr : &*found;
}

bool belongsTo(const OptionSpec& option, Command command)
{
    switch (option.scope) {
    case OptionScope::both:
        return true;
    case OptionScope::table:
        return command == Command::table;
    case OptionScope::analyze:
        return command == Command::analyze;
    }
    return false;
}

Command parseCommand(const std::string& word)
{
    if (word == "table")
        return Command::table;
    if (word == "analyze")
        return Command::analyze;
    throw UsageError("Unknown command \"" + word + "\".");
}

// An option that needs another, or one half of a pair that goes together, given alone.
void checkRelatedOptions(const std::vector<std::string_view>& given)
{
    const auto wasGiven = [&](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    for (const OptionSpec& option : commandLineOptions()) {
        if (!option.needs.empty() && wasGiven(option.name) && !wasGiven(option.needs))
            throw UsageError(std::string(option.name) + " needs " + std::string(option.needs) + ".");
    }
    for (const OptionSpec& option : commandLineOptions()) {
        if (option.goesWith.empty() || !wasGiven(option.name) || wasGiven(option.goesWith))
            continue;
        // Name the pair in the order of the table whichever half is missing.
        const OptionSpec& partner = *findOption(option.goesWith);
        const bool optionFirst = &option < &partner;
        throw UsageError(std::string(optionFirst ? option.name : partner.name) + " and "
            + std::string(optionFirst ? partner.name : option.name) + " go together.");
    }
}

int parseRoundingIncrement(const std::string& text)
{
    for (const int minutes : roundingIncrements) {
        if (text == std::to_string(minutes))
            return minutes;
    }
    // "1, 5, 6, 10, 15 or 30", from the same list the check uses.
    std::string offered;
    for (std::size_t i = 0; i < std::size(roundingIncrements); ++i) {
        if (i > 0)
            offered += i + 1 == std::size(roundingIncrements) ? " or " : ", ";
        offered += std::to_string(roundingIncrements[i]);
    }
    throw UsageError("--round takes " + offered + " (minutes), not \"" + text + "\".");
}

std::string synopsis(Command command, std::string_view name)
{
    constexpr std::size_t width = 88;
    const std::string start = "  tallyline " + std::string(name) + " (FILE | --sample)";
    const std::string indent(start.size() - std::string_view(" (FILE | --sample)").size(), ' ');
    std::string out = start;
    std::size_t lineStart = 0;
    std::vector<std::string_view> shown;
    for (const OptionSpec& option : commandLineOptions()) {
        if (!belongsTo(option, command) || option.name == "--sample")
            continue;
        if (std::find(shown.begin(), shown.end(), option.name) != shown.end())
            continue;
        std::string item = "[" + std::string(option.name);
        if (!option.valueName.empty())
            item += " " + std::string(option.valueName);
        if (!option.goesWith.empty()) {
            const OptionSpec& partner = *findOption(option.goesWith);
            item += " " + std::string(partner.name) + " " + std::string(partner.valueName);
            shown.push_back(partner.name);
        }
        item += option.repeatable ? "]..." : "]";
        if (out.size() - lineStart + 1 + item.size() > width) {
            out += "\n" + indent;
            lineStart = out.size() - indent.size();
        }
        out += " " + item;
    }
    return out + "\n";
}

} // namespace

const std::vector<OptionSpec>& commandLineOptions()
{
    static const std::vector<OptionSpec> options = {
        {.name = "--sample", .store = [](CommandLine& line, const std::string&) { line.sample = true; }},
        {.name = "--map",
            .valueName = "FIELD=COLUMNKEY",
            .scope = OptionScope::analyze,
            .repeatable = true,
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto equals = value.find('=');
                    if (equals == std::string::npos || equals == 0)
                        throw UsageError("--map takes FIELD=COLUMNKEY, not \"" + value + "\".");
                    line.mappings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
                }},
        {.name = "--rate-default",
            .valueName = "TEXT",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string& value) { line.rateDefault = value; }},
        {.name = "--maxday",
            .valueName = "TEXT",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string& value) { line.maxDay = value; }},
        {.name = "--decimal-comma",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string&) { line.decimalComma = true; }},
        {.name = "--yes-no-any-language",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string&) { line.yesNoAnyLanguage = true; }},
        {.name = "--json", .store = [](CommandLine& line, const std::string&) { line.json = true; }},
        {.name = "--max-bytes",
            .valueName = "N",
            .scope = OptionScope::table,
            .store = [](CommandLine& line, const std::string& value) { line.maxBytes = parseCount("--max-bytes", value); }},
        {.name = "--csv",
            .valueName = "INDEX",
            .scope = OptionScope::analyze,
            .goesWith = "--out",
            .store = [](CommandLine& line, const std::string& value) { line.csvTableIndex = parseCount("--csv", value); }},
        {.name = "--out",
            .valueName = "PATH",
            .scope = OptionScope::analyze,
            .goesWith = "--csv",
            .store = [](CommandLine& line, const std::string& value) { line.csvOutPath = value; }},
        {.name = "--report",
            .valueName = "PATH",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string& value) { line.reportPath = value; }},
        {.name = "--rates",
            .valueName = "FILE",
            .scope = OptionScope::analyze,
            .store = [](CommandLine& line, const std::string& value) { line.ratesPath = value; }},
        {.name = "--rates-replace",
            .scope = OptionScope::analyze,
            .needs = "--rates",
            .store = [](CommandLine& line, const std::string&) { line.ratesReplace = true; }},
        {.name = "--round",
            .valueName = "MINUTES",
            .scope = OptionScope::analyze,
            .store =
                [](CommandLine& line, const std::string& value) {
                    line.rounding.incrementMinutes = parseRoundingIncrement(value);
                }},
        {.name = "--round-direction",
            .valueName = "up|nearest|down",
            .scope = OptionScope::analyze,
            .needs = "--round",
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto direction = roundingDirectionNamed(value);
                    if (!direction)
                        throw UsageError("--round-direction takes up, nearest or down, not \"" + value + "\".");
                    line.rounding.direction = *direction;
                }},
        {.name = "--round-per",
            .valueName = "entry|day",
            .scope = OptionScope::analyze,
            .needs = "--round",
            .store =
                [](CommandLine& line, const std::string& value) {
                    const auto unit = roundingUnitNamed(value);
                    if (!unit)
                        throw UsageError("--round-per takes entry or day, not \"" + value + "\".");
                    line.rounding.unit = *unit;
                }},
    };
    return options;
}

const std::string& usageText()
{
    static const std::string text
        = "Usage:\n" + synopsis(Command::table, "table") + synopsis(Command::analyze, "analyze");
    return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        throw UsageError("Name a command: table or analyze.");
    CommandLine line;
    line.command = parseCommand(arguments[0]);

    std::vector<std::string_view> given;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word.size() < 2 || word.compare(0, 2, "--") != 0 || word == "--") {
            if (line.file)
                throw UsageError("Give one file only.");
            line.file = word;
            continue;
        }
        const auto equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = findOption(name);
        if (!option || !belongsTo(*option, line.command))
            throw UsageError("Unknown option " + name + ".");
        const bool takesValue = !option->valueName.empty();
        std::string value;
        if (equals != std::string::npos) {
            if (!takesValue)
                throw UsageError(name + " takes no value.");
            value = word.substr(equals + 1);
        } else if (takesValue) {
            if (i + 1 >= arguments.size())
                throw UsageError(name + " needs a value.");
            value = arguments[++i];
        }
        option->store(line, value);
        given.push_back(option->name);
    }
    if (line.sample == line.file.has_value())
        throw UsageError("Give either a file or --sample.");
    checkRelatedOptions(given);
    return line;
}

} // namespace tallyline
