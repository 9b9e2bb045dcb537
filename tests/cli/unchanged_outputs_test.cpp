// Files of no known shape give, byte for byte, the documents they gave before the
// program recognised any tracker's export.

#include "cli/analyze_command.h"
#include "cli/command_line.h"
#include "cli/input_file.h"
#include "cli/invoice_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

using namespace tallyline;

namespace {

// Reads the fixture whole and in binary mode, so line endings stay as stored. A missing file reads
// as an empty string, which the ASSERT_FALSE below turns into a failure instead of a match against
// empty output.
std::string fixtureText(const std::string& path)
{
    std::ifstream file(std::string(TALLYLINE_FIXTURES_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Parses the arguments as the command line would and runs the named command on the input they
// point to. Any command other than invoice goes to the analyzer. Returns all that the command
// wrote.
std::string outputOf(const std::vector<std::string>& arguments)
{
    const CommandLine line = parseCommandLine(arguments);
    std::ostringstream out;
    if (line.command == Command::invoice)
        runInvoiceCommand(line, loadCommandLineInput(line), out);
    else
        runAnalyzeCommand(line, loadCommandLineInput(line), out);
    return out.str();
}

} // namespace

TEST(UnchangedOutputs, TheSampleAndASheetKeptByHandGiveTheirFormerDocuments)
{
    // The hand-kept sheet is passed as a full path, because the commands load their input from the
    // arguments.
    const std::string month = std::string(TALLYLINE_FIXTURES_DIR) + "/hand-kept/month.csv";
    struct Case {
        std::vector<std::string> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {{"analyze", "--sample"}, "unchanged/sample-analyze.txt"},
        {{"analyze", "--sample", "--json"}, "unchanged/sample-analyze.json"},
        {{"invoice", "--sample"}, "unchanged/sample-invoice.txt"},
        {{"invoice", "--sample", "--json"}, "unchanged/sample-invoice.json"},
        {{"analyze", month}, "unchanged/month-analyze.txt"},
        {{"analyze", month, "--json"}, "unchanged/month-analyze.json"},
        {{"invoice", month}, "unchanged/month-invoice.txt"},
        {{"invoice", month, "--json"}, "unchanged/month-invoice.json"},
    };
    // Each case compares the whole output with its expected file. The trace names that file, so a
    // failure shows which command and format broke.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string expected = fixtureText(c.expected);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(outputOf(c.arguments), expected);
    }
}
