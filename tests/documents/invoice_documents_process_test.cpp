// The documents as users make them: the sample issued to three clients under three tax
// treatments, in English, Arabic and Japanese, with their PDFs and e-invoices written by
// the command line, read back with poppler and zbar, and rendered again from the book.

#include "run_program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace tallyline;
using testing::HasSubstr;
using testing::Not;
using testing_support::runProgram;

// Each test works in its own temporary folder, named by process id and test name, which holds the
// book and an out folder for documents. SetUp books one seller and three clients, so every test
// starts from the same data.
class InvoiceDocumentsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A missing tool fails the test rather than skipping it, because every test reads its
        // results with these tools.
        for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm", "zbarimg"})
            ASSERT_TRUE(testing_support::programIsInstalled(tool))
                << tool << " is missing: scripts/install-deps.sh installs poppler-utils and zbar-tools";
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-documents-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears anything left there by an earlier run with the same process id and
        // test name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "out");
        tallyline({"book", "seller", "--set", "name=Anna Berg Consulting", "--set", "address=Hafenstrasse 5", "--set",
            "postcode=20457", "--set", "city=Hamburg", "--set", "country=DE", "--set", "vat-id=DE123456789", "--set",
            "email=anna@example.com", "--set", "phone=+49 40 123456", "--set", "iban=DE89370400440532013000", "--set",
            "bic=COBADEFFXXX", "--set", "vat-rate=19", "--set", "electronic-address=EM:anna@example.com"});
        // Standard rate in English; reverse charge in Arabic over Peppol; exempt in
        // Japanese to a German public buyer.
        tallyline({"book", "client", "Northwind", "--set", "billing-name=Northwind GmbH", "--set",
            "address=Marktplatz 1", "--set", "postcode=10115", "--set", "city=Berlin", "--set", "country=DE", "--set",
            "vat-id=DE987654321", "--set", "currency=EUR", "--set", "tax=standard:19", "--set", "language=en"});
        tallyline({"book", "client", "Atlas Corp", "--set", "billing-name=Atlas Corp SARL", "--set",
            "address=1 rue de la Paix", "--set", "postcode=75002", "--set", "city=Paris", "--set", "country=FR",
            "--set", "vat-id=FR12345678901", "--set", "currency=EUR", "--set", "tax=reverse-charge", "--set",
            "language=ar", "--set", "e-invoice-profile=peppol", "--set", "electronic-address=0009:12345678900011",
            "--set", "buyer-reference=PO-77"});
        tallyline({"book", "client", "Cedar Legal", "--set", "address=Hauptstrasse 9", "--set", "postcode=10117",
            "--set", "city=Berlin", "--set", "country=DE", "--set", "currency=EUR", "--set",
            "tax=exempt:Small business, section 19 UStG", "--set", "language=ja", "--set",
            "e-invoice-profile=xrechnung", "--set", "electronic-address=EM:cedar@example.com", "--set",
            "buyer-reference=04011000-12345-03"});
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs the built command line against this test's book: the program path is put first and
    // --book last. An exit code other than expectedExit fails the test, but the run is still
    // returned so its output can be checked.
    testing_support::ProgramRun tallyline(std::vector<std::string> words, int expectedExit = 0)
    {
        words.insert(words.begin(), TALLYLINE_CLI_PATH);
        words.insert(words.end(), {"--book", (folder_ / "book.sqlite").string()});
        const auto run = runProgram(words, folder_ / "run.out");
        EXPECT_EQ(run.exitCode, expectedExit) << run.output;
        return run;
    }

    // Runs an outside tool and expects exit code 0. withErrors is passed on to runProgram, and the
    // payment-code test sets it false when it reads zbarimg's result.
    std::string tool(const std::vector<std::string>& words, bool withErrors = true)
    {
        const auto run = runProgram(words, folder_ / "tool.out", withErrors);
        EXPECT_EQ(run.exitCode, 0) << words[0] << ": " << run.output;
        return run.output;
    }

    // -layout keeps the columns in place, which the column comparisons rely on. "-" sends the text
    // to standard output.
    std::string text(const std::filesystem::path& pdf) { return tool({"pdftotext", "-layout", pdf.string(), "-"}); }

    // pdfinfo prints lines such as "Pages:          2". The value starts at the first non-space
    // after the colon, so "Pages" gives "2". If no line names the field, the result is empty.
    std::string info(const std::filesystem::path& pdf, const std::string& field)
    {
        std::istringstream lines(tool({"pdfinfo", pdf.string()}));
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(field + ":"))
                return line.substr(line.find_first_not_of(' ', field.size() + 1));
        return {};
    }

    static std::string fileText(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // out("") names the out folder itself, which the commands are given as the place for each
    // invoice's files.
    std::filesystem::path out(const std::string& name) const { return folder_ / "out" / name; }

    // Issues the sample on a fixed date, with PDFs and XML written to the out folder. The tests
    // below read the invoices as 2026-001 for Northwind, 2026-002 for Atlas Corp and 2026-003 for
    // Cedar Legal.
    void issueSample()
    {
        const auto run = tallyline({"invoice", "--sample", "--issue", "--date", "2026-12-01", "--pdf", out("").string(),
            "--xml", out("").string()});
        EXPECT_THAT(run.output, HasSubstr("Issued 2026-001  Northwind  EUR 514.68\n  wrote "));
    }

    std::filesystem::path folder_;
};

namespace {

// The column where `needle` starts on the first line of `text` that holds both.
std::pair<std::size_t, std::size_t> columnsOnOneLine(
    const std::string& text, const std::string& left, const std::string& right)
{
    // If no line holds both texts, both positions are npos. EXPECT_LT(npos, npos) is false, so the
    // checks that use the result fail rather than pass.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(left) != std::string::npos && line.find(right) != std::string::npos)
            return {line.find(left), line.find(right)};
    return {std::string::npos, std::string::npos};
}

} // namespace

TEST_F(InvoiceDocumentsTest, EachClientGetsItsPdfInItsLanguageWithTheNumberTotalsAndBothParties)
{
    issueSample();
    struct Case {
        const char* number;
        std::vector<std::string> texts;
    };
    // Arabic writes its own digits and separators; Japanese keeps the Latin ones.
    const Case cases[] = {
        {"2026-001",
            {"Invoice", "2026-001", "Anna Berg Consulting", "Northwind GmbH", "Net amount", "432.50 EUR", "VAT 19 %",
                "82.18 EUR", "514.68 EUR", "Due date", "12/31/2026", "IBAN: DE89370400440532013000", "Page 1 of 2",
                "Page 2 of 2", "Entries behind the lines", "10.00"}},
        {"2026-002",
            {"2026-002", "Anna Berg Consulting", "Atlas Corp SARL",
                "EUR \u0661\u066c\u0662\u0661\u0665\u066b\u0660\u0660", "FR12345678901", "DE123456789"}},
        {"2026-003",
            {"\u8acb\u6c42\u66f8", "2026-003", "Anna Berg Consulting", "Cedar Legal", "250.00 EUR",
                "Small business, section 19 UStG", "2026/12/31"}},
    };
    // Each invoice must be two A4 pages (595 by 842 points), the second holding the entries behind
    // the lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::filesystem::path pdf = out(std::string(c.number) + ".pdf");
        EXPECT_EQ(info(pdf, "Pages"), "2");
        EXPECT_EQ(info(pdf, "Page size"), "595 x 842 pts (A4)");
        const std::string page = text(pdf);
        for (const std::string& expected : c.texts)
            EXPECT_THAT(page, HasSubstr(expected));
    }

    // Left to right, the seller stands left of the client; right to left, right of it.
    const auto english = columnsOnOneLine(text(out("2026-001.pdf")), "Anna Berg Consulting", "Northwind GmbH");
    EXPECT_LT(english.first, english.second);
    const std::string arabic = text(out("2026-002.pdf"));
    // In the mirrored Arabic layout the client's name starts at a smaller column than the seller's
    // on the shared line.
    const auto mirrored = columnsOnOneLine(arabic, "Atlas Corp SARL", "Anna Berg Consulting");
    EXPECT_LT(mirrored.first, mirrored.second);
    // Shaped: the letters of "invoice" come out in their joined forms, first (rightmost)
    // on the title line after the number.
    EXPECT_THAT(arabic, HasSubstr("\ufed3\ufe8e\ufe97\ufeee"));
    const auto title = columnsOnOneLine(arabic, "2026-002", "\ufed3\ufe8e\ufe97\ufeee");
    EXPECT_LT(title.first, title.second);
    // The Japanese page states the exemption in Japanese.
    EXPECT_THAT(text(out("2026-003.pdf")), HasSubstr("\u4ed8\u52a0\u4fa1\u5024\u7a0e\u514d\u9664"));
}

TEST_F(InvoiceDocumentsTest, ThePaymentCodeDecodesToThePayeeIbanAmountAndNumber)
{
    issueSample();
    // Renders only page 1 at 150 dpi into a single PNG with no page-number suffix, since the
    // payment code sits on the first page.
    tool({"pdftoppm", "-r", "150", "-f", "1", "-l", "1", "-png", "-singlefile", out("2026-001.pdf").string(),
        (folder_ / "page").string()});
    std::string decoded = tool({"zbarimg", "-q", "--raw", (folder_ / "page.png").string()}, false);
    ASSERT_FALSE(decoded.empty());
    decoded.pop_back(); // zbarimg ends each symbol with a line break
    std::vector<std::string> fields;
    std::istringstream lines(decoded);
    for (std::string line; std::getline(lines, line);)
        fields.push_back(line);
    // The fields follow the line-per-field SEPA credit transfer QR layout: service tag, version,
    // character set, transfer type, BIC, payee name and IBAN. Currency and amount are joined
    // without a space, as in EUR514.68. Two empty fields come before the invoice number.
    const std::vector<std::string> expected = {"BCD", "002", "1", "SCT", "COBADEFFXXX", "Anna Berg Consulting",
        "DE89370400440532013000", "EUR514.68", "", "", "2026-001"};
    EXPECT_EQ(fields, expected);
}

TEST_F(InvoiceDocumentsTest, RenderingAgainGivesTheSameXmlAndPdfTextAndNeverReplacesAFileUnasked)
{
    issueSample();
    // Renders each issued invoice again from the book into a separate folder. The XML is compared
    // byte for byte and each PDF by its extracted text.
    const std::filesystem::path again = folder_ / "again";
    std::filesystem::create_directories(again);
    for (const char* number : {"2026-001", "2026-002", "2026-003"}) {
        SCOPED_TRACE(number);
        const std::string pdf = (again / (std::string(number) + ".pdf")).string();
        const std::string xml = (again / (std::string(number) + ".xml")).string();
        tallyline({"book", "render", number, "--pdf", pdf, "--xml", xml});
        EXPECT_EQ(fileText(xml), fileText(out(std::string(number) + ".xml")));
        EXPECT_EQ(text(pdf), text(out(std::string(number) + ".pdf")));
    }

    // A file already at the target is kept, and the command exits 1 with a message naming it. With
    // --force it is replaced by the rendered document.
    const std::string xml = (again / "2026-001.xml").string();
    std::ofstream(xml) << "kept";
    const auto refused = tallyline({"book", "render", "2026-001", "--xml", xml}, 1);
    EXPECT_EQ(refused.output, xml + " exists; give --force to replace it.\n");
    EXPECT_EQ(fileText(xml), "kept");
    tallyline({"book", "render", "2026-001", "--xml", xml, "--force"});
    EXPECT_EQ(fileText(xml), fileText(out("2026-001.xml")));
}

TEST_F(InvoiceDocumentsTest, ACancelledInvoicesCreditNoteIsADocumentOfItsOwn)
{
    issueSample();
    // Cancelling 2026-001 on 2026-12-10 creates its credit note under the next number, 2026-004,
    // after the three issued invoices.
    tallyline({"book", "cancel", "2026-001", "--date", "2026-12-10"});
    tallyline(
        {"book", "render", "2026-004", "--pdf", out("2026-004.pdf").string(), "--xml", out("2026-004.xml").string()});
    const std::string page = text(out("2026-004.pdf"));
    for (const char* expected : {"Credit note", "2026-004", "Credits invoice 2026-001 in full.", "-514.68 EUR"})
        EXPECT_THAT(page, HasSubstr(expected));
    // The credit note's PDF has no payment code and shows the amount negative, while its XML
    // states the payable amount positive.
    EXPECT_THAT(page, Not(HasSubstr("Scan to pay")));
    const std::string xml = fileText(out("2026-004.xml"));
    EXPECT_THAT(xml, HasSubstr("<cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode>"));
    EXPECT_THAT(xml, HasSubstr("<cbc:PayableAmount currencyID=\"EUR\">514.68</cbc:PayableAmount>"));
}

TEST_F(InvoiceDocumentsTest, AnEInvoiceThatLacksAFieldIsRefusedBeforeAnythingIsIssued)
{
    // Clearing Atlas Corp's electronic address makes its Peppol e-invoice lack BT-49. The whole
    // issue is refused before anything is recorded: the book lists no invoices, and the out folder
    // stays empty.
    tallyline({"book", "client", "Atlas Corp", "--set", "electronic-address="});
    const auto run
        = tallyline({"invoice", "--sample", "--issue", "--date", "2026-12-01", "--xml", out("").string()}, 1);
    EXPECT_EQ(run.output,
        "Nothing was issued: the e-invoice for \"Atlas Corp\" (Peppol BIS Billing 3.0) is not written: it lacks\n"
        "  BT-49, the client's electronic address, which Peppol BIS Billing 3.0 requires (tallyline book client "
        "\"Atlas Corp\" --set electronic-address=VALUE)\n");
    EXPECT_THAT(tallyline({"book", "invoices"}).output, HasSubstr("No invoices issued yet."));
    EXPECT_TRUE(std::filesystem::is_empty(out("")));
}

TEST_F(InvoiceDocumentsTest, IssuingKeepsAFileThatIsThereAndSaysHowToWriteTheDocumentsAgain)
{
    // With a file already at 2026-002.xml, issuing still records all three invoices and writes
    // 2026-001.xml. It keeps the existing file, exits 1, and says how to write the documents
    // again.
    std::ofstream(out("2026-002.xml")) << "kept";
    const auto run
        = tallyline({"invoice", "--sample", "--issue", "--date", "2026-12-01", "--xml", out("").string()}, 1);
    EXPECT_EQ(run.output,
        out("2026-002.xml").string()
            + " exists; give --force to replace it.\nIssued 2026-001, 2026-002, 2026-003; write their documents with "
              "tallyline book render NUMBER --pdf FILE --xml FILE.\n");
    EXPECT_EQ(fileText(out("2026-002.xml")), "kept");
    EXPECT_TRUE(std::filesystem::exists(out("2026-001.xml")));
}
