// The PDF library on its own: the paper for the seller's country, the pages as the content
// needs them with "Page i of N" on each, and the appendix switched off.

#include "documents/pdf/invoice_pdf.h"
#include "run_program.h"
#include "sample_invoices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

using namespace tallyline;
using testing::HasSubstr;

namespace {

// Holds what the two Poppler tools printed for one PDF: `info` is the pdfinfo report with its page
// count and page size, and `text` is the page text as pdftotext laid it out.
struct PdfReading {
    std::string info;
    std::string text;
};

// Writes the PDF to a temporary file whose name joins the process id and `name`, so cases and
// parallel test processes each get their own file. It runs pdfinfo and pdftotext on it, then
// removes both the PDF and the captured-output file. Both runs capture into the same ".out" file;
// the second run truncates it, and each run's output has already been read by then.
PdfReading readPdf(const QByteArray& pdf, const std::string& name)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("tallyline-pdf-" + std::to_string(::getpid()) + "-" + name + ".pdf");
    QFile out(QString::fromStdString(file.string()));
    // A failed open is recorded as a test failure but does not stop the helper, so the tools still
    // run on whatever file exists.
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    out.close();
    // runProgram merges each tool's error output into what it captures, because withErrors
    // defaults to true.
    const auto info = testing_support::runProgram({"pdfinfo", file.string()}, file.string() + ".out");
    const auto text = testing_support::runProgram({"pdftotext", "-layout", file.string(), "-"}, file.string() + ".out");
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".out");
    return {info.output, text.output};
}

// Builds `count` identical entries on invoice 2026-007, each with 1.25 actual and 1.25 billed
// hours. The dates cycle through i % 9 + 1, so i = 0 gives 2026-11-01 and i = 9 gives 2026-11-01
// again.
std::vector<BilledEntry> entriesOf(int count)
{
    std::vector<BilledEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({.invoiceNumber = "2026-007",
            .entryDate = "2026-11-0" + std::to_string(i % 9 + 1),
            .person = "Maren",
            .actualHours = 1.25,
            .billedHours = 1.25});
    return entries;
}

} // namespace

TEST(InvoicePdf, TakesThePaperOfTheSellersCountryAndAsManyPagesAsItsContent)
{
    // A missing pdfinfo fails the test instead of skipping it.
    if (!testing_support::programIsInstalled("pdfinfo"))
        GTEST_FAIL() << "pdfinfo is missing: scripts/install-deps.sh installs poppler-utils";
    IssuedInvoice american = samples::outsideScope();
    american.seller.country = "US";
    IssuedInvoice canadian = samples::standard();
    canadian.seller.country = "CA";
    IssuedInvoice longInvoice = samples::standard();
    // Adding 80 copies of the first line gives 82 invoice lines, which is enough for three pages
    // without any appendix.
    for (int i = 0; i < 80; ++i)
        longInvoice.lines.push_back(longInvoice.lines.front());
    struct Case {
        const char* name;
        IssuedInvoice invoice;
        std::vector<BilledEntry> entries;
        InvoicePdfOptions options;
        const char* paper;
        int pages;
    };
    // A seller in DE expects A4, while US and CA expect letter. Ten entries add one appendix page
    // and 120 entries add three. `.appendix = false` drops the appendix even though entries are
    // passed, and the Canadian case passes no entries at all.
    const Case cases[] = {
        {"German seller", samples::standard(), entriesOf(10), {}, "595 x 842 pts (A4)", 2},
        {"American seller", american, entriesOf(10), {}, "612 x 792 pts (letter)", 2},
        {"Canadian seller", canadian, {}, {}, "612 x 792 pts (letter)", 1},
        {"without the appendix", samples::standard(), entriesOf(10), {.appendix = false}, "595 x 842 pts (A4)", 1},
        {"a long appendix", samples::standard(), entriesOf(120), {}, "595 x 842 pts (A4)", 4},
        {"many lines", longInvoice, {}, {}, "595 x 842 pts (A4)", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfReading pdf = readPdf(invoicePdf(c.invoice, c.entries, c.options), c.name);
        // The trailing newline keeps an expected count of 1 from also matching a report of 10 or
        // more pages.
        EXPECT_THAT(pdf.info, HasSubstr("Pages:           " + std::to_string(c.pages) + "\n"));
        EXPECT_THAT(pdf.info, HasSubstr(std::string("Page size:       ") + c.paper));
        // Every page from 1 to N must carry its own "Page i of N".
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_THAT(pdf.text, HasSubstr("Page " + std::to_string(page) + " of " + std::to_string(c.pages)));
    }
}

TEST(InvoicePdf, ItsAppendixSumsEqualTheHoursBilled)
{
    // Uses the default options, under which the appendix is printed. In the regex, " +" spans the
    // padding pdftotext -layout puts between the actual and billed total columns.
    const PdfReading pdf = readPdf(invoicePdf(samples::standard(), entriesOf(10)), "appendix");
    // Ten entries of 1.25 hours each.
    EXPECT_THAT(pdf.text, testing::ContainsRegex("Total +12\\.50 +12\\.50"));
    EXPECT_THAT(pdf.text, HasSubstr("Entries behind the lines"));
}

// Each of the sixteen listed languages must give a non-empty translation of the footer template.
// An empty table is expected both for "en" and for a value written as a relative path rather than
// a code.
TEST(InvoicePdf, ReadsItsTextsInEveryLanguageOfTheInvoice)
{
    for (const char* language :
        {"ar", "bn", "de", "es", "fr", "hi", "id", "ja", "ko", "pt", "ru", "sw", "tr", "ur", "vi", "zh"}) {
        const TranslationTable texts = invoicePdfTexts(language);
        // The template with its {page} and {pages} placeholders is the lookup key; only the
        // emptiness of the translated text is checked.
        EXPECT_FALSE(texts.value(QStringLiteral("Page {page} of {pages}")).text.isEmpty()) << language;
    }
    EXPECT_TRUE(invoicePdfTexts(QStringLiteral("en")).isEmpty());
    EXPECT_TRUE(invoicePdfTexts(QStringLiteral("../l10n/de")).isEmpty());
}
