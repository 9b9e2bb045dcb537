// tallyline: the analysis core on the command line, for scripting and checking.

#include "analysis/analysis_error.h"
#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/json_writer.h"
#include "cli/table_command.h"
#include "table_input/table_input_error.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A 20 MB timesheet touches tens of megabytes once. With transparent huge pages the
// kernel maps that memory in 2 MiB steps instead of 4 KiB ones, which on virtual
// machines, where every page fault is costly, nearly halves the run. The C library reads
// this setting only when a process starts, hence one re-execution; if that fails the
// tool simply runs as it is.
void preferHugePages(char** argv)
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    if (tunables && std::strstr(tunables, "glibc.malloc.hugetlb"))
        return;
    const std::string value = tunables ? std::string(tunables) + ":glibc.malloc.hugetlb=1" : "glibc.malloc.hugetlb=1";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0)
        execv("/proc/self/exe", argv);
}

int reportError(const tallyline::CommandLine& line, const std::string& message)
{
    if (line.json)
        std::cout << "{\n  \"error\": " << tallyline::escapeJsonString(message) << "\n}\n";
    else
        std::cerr << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tallyline;
    preferHugePages(argv);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
    } catch (const UsageError& error) {
        std::cerr << "tallyline: " << error.what() << "\n" << usageText;
        return 2;
    }

    try {
        const LoadedTable table = loadCommandLineInput(line);
        if (line.command == Command::table) {
            const std::string text = line.json ? loadedTableJson(table) : loadedTableText(table);
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
            return 0;
        }
        return runAnalyzeCommand(line, table, std::cout);
    } catch (const TableInputError& error) {
        return reportError(line, error.what());
    } catch (const AnalysisError& error) {
        return reportError(line, error.what());
    } catch (const UsageError& error) {
        std::cerr << "tallyline: " << error.what() << "\n" << usageText;
        return 2;
    } catch (const OutputFileError& error) {
        return reportError(line, error.what());
    } catch (const std::exception& error) {
        // Any other failure of a run reads as the app shows it.
        return reportError(line, std::string("Could not analyze these files: ") + error.what());
    }
}
