// The printable drafts in a real browser: headless Chromium prints them to PDF, and each
// client's draft must be a page of its own.

#include "../analysis/timesheet_test_support.h"
#include "invoice/invoice_exports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdlib.h>

using namespace tallyline;
using namespace tallyline::timesheet_test;
namespace fs = std::filesystem;

namespace {

// Folders are tried in PATH order and, within each, the names in the order given, so the first
// folder holding either name wins; empty entries are skipped and an unset PATH finds nothing.
std::optional<fs::path> findOnPath(const std::vector<std::string>& names)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const std::string& name : names) {
            const fs::path candidate = fs::path(folder) / name;
            if (!folder.empty() && fs::exists(candidate))
                return candidate;
        }
    }
    return std::nullopt;
}

// Page objects, not the page tree ("/Type /Pages"); the writer may leave out the space.
std::size_t pageCount(const std::string& pdf)
{
    std::size_t count = 0;
    // Each "/Type" is checked: spaces and line breaks after it are skipped, and it counts when
    // "/Page" follows with anything but an "s", or nothing, after it.
    for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 5)) {
        std::size_t next = at + 5;
        while (next < pdf.size() && (pdf[next] == ' ' || pdf[next] == '\n' || pdf[next] == '\r'))
            ++next;
        if (pdf.compare(next, 5, "/Page") == 0 && (next + 5 >= pdf.size() || pdf[next + 5] != 's'))
            ++count;
    }
    return count;
}

std::string readAll(const fs::path& path)
{
    // Binary mode keeps the bytes as written; a file that cannot be opened reads as an empty
    // string, which then fails the "%PDF-" check rather than throwing.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(InvoicePrint, EachClientIsAPageOfItsOwn)
{
    const auto chromium = findOnPath({"chromium", "chromium-browser"});
    if (!chromium) {
        // CI installs it (scripts/install-deps.sh); there, a missing browser is a failure.
        ASSERT_EQ(std::getenv("CI"), nullptr) << "CI must print the drafts, but chromium is not on the PATH";
        GTEST_SKIP()
            << "chromium is not installed (scripts/install-deps.sh installs it), so the drafts are not printed";
    }
    const std::string csv = "date,client,project,hours,rate\n"
                            "2026-11-02,Acme,Web,2,60\n"
                            "2026-11-03,Bolt,App,1.5,80\n"
                            "2026-11-03,Acme,Ads,1,60\n"
                            "2026-11-04,Cedar,Portal,3,90\n"
                            "2026-11-05,,Support,1,40\n";
    const InvoiceDrafts drafts = draftInvoices(timesheetOf(csv), sameNameMapping(), {}, LineGrouping::project);
    // Three clients make three drafts; the client-less row adds no page of its own.
    ASSERT_EQ(drafts.drafts.size(), 3u);

    std::string folderTemplate = (fs::temp_directory_path() / "tallyline-print-XXXXXX").string();
    // mkdtemp writes the unique name into the buffer in place, so the template must be a mutable
    // string.
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    const fs::path folder = folderTemplate;
    const fs::path page = folder / "invoices.html";
    const fs::path pdf = folder / "invoices.pdf";
    // The temporary stream is flushed and closed at the end of this statement, before the browser
    // reads the file.
    std::ofstream(page, std::ios::binary) << buildInvoicePages(drafts);

    // A fresh profile each run; nothing reaches the network or a desktop.
    const std::string command = chromium->string()
        + " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking"
          " --disable-component-update --disable-sync --user-data-dir="
        + (folder / "profile").string() + " --print-to-pdf=" + pdf.string() + " file://" + page.string()
        + " >/dev/null 2>&1";
    // A nonzero status means the shell or the browser failed; the PDF is still read, so the checks
    // below report what was written.
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string printed = readAll(pdf);
    EXPECT_TRUE(printed.starts_with("%PDF-"));
    EXPECT_EQ(pageCount(printed), drafts.drafts.size());
    // Runs even when the EXPECT checks above fail, since those do not return from the test.
    fs::remove_all(folder);
}
