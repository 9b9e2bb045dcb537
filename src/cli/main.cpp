// tallyline: the analysis core on the command line, for scripting and checking.

#include "accounting/import_files.h"
#include "analysis/analysis_error.h"
#include "analysis/rates_file.h"
#include "book/book_error.h"
#include "cli/analyze_command.h"
#include "cli/book_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/invoice_command.h"
#include "cli/json_writer.h"
#include "cli/table_command.h"
#include "table_input/huge_pages.h"
#include "table_input/table_input_error.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// With --json the message goes to standard output as an object with one "error" member. Without
// it, the plain message goes to standard error. Either way the exit code is 1.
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
    // A 20 MB timesheet makes tens of megabytes of allocations, touched once; faulting
    // them in 4 KiB at a time costs more than the reading on virtual machines.
    backHeapWithHugePages();
    // Unties C++ streams from C stdio so std::cout buffers on its own. From here on, output must
    // go through iostreams only.
    std::ios::sync_with_stdio(false);
    // Skips the program name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine line;
    try {
        line = parseCommandLine(arguments);
    } catch (const UsageError& error) {
        std::cerr << "tallyline: " << error.what() << "\n" << usageText();
        return 2;
    }

    // line was assigned before this block, so reportError can still honour --json when loading or
    // running fails.
    try {
        // The book command is handled before any input is loaded.
        if (line.command == Command::book)
            return runBookCommand(line, std::cout);
        const LoadedTable table = loadCommandLineInput(line);
        // Table JSON is streamed straight to std::cout rather than built up in memory.
        if (line.command == Command::table && line.json) {
            writeLoadedTableJson(table, std::cout);
            return 0;
        }
        if (line.command == Command::table) {
            const std::string text = loadedTableText(table);
            std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
            return 0;
        }
        if (line.command == Command::invoice)
            return runInvoiceCommand(line, table, std::cout);
        return runAnalyzeCommand(line, table, std::cout);
    } catch (const TableInputError& error) {
        return reportError(line, error.what());
    } catch (const AnalysisError& error) {
        return reportError(line, error.what());
    } catch (const RatesFileError& error) {
        return reportError(line, error.what());
    } catch (const BookError& error) {
        return reportError(line, error.what());
    } catch (const ImportFileError& error) {
        return reportError(line, error.what());
    } catch (const UsageError& error) {
        std::cerr << "tallyline: " << error.what() << "\n" << usageText();
        return 2;
    } catch (const OutputFileError& error) {
        return reportError(line, error.what());
    } catch (const std::exception& error) {
        // Any other failure of a run reads as the app shows it.
        return reportError(line, std::string("Could not analyze these files: ") + error.what());
    }
}
