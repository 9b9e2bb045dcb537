/*
 * Tests the writing of issued invoices into files for each accounting import target. A fixture
 * builds a sample book in its own temporary folder and takes its issued invoices and accounting
 * details, which every test copies and changes. The tests compare each target's output with exact
 * expected text, read numbers back the way one target does, check that a target limited to 500
 * invoices a file splits its output, and check that input a target would misread is refused with a
 * precise message. A last test checks that the book fields are set the same way for a seller and a
 * client.
 */
#include "sample_book.h"

#include "book/book_error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>

using namespace tallyline;
using testing::StrEq;
using testing::ThrowsMessage;

// Gives each test a fresh sample book and its issued invoices and accounting details, removed
// again afterwards.
class ImportFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name make the folder unique, so parallel runs and different
        // tests never share a book file.
        folder_ = std::filesystem::temp_directory_path()
            / ("tallyline-import-" + std::to_string(::getpid()) + "-"
                + testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that stopped before TearDown.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The invoices and the details both come from the same book path inside the folder.
        invoices_ = sample::issuedInvoices(folder_ / "book.sqlite");
        details_ = sample::details(folder_ / "book.sqlite");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    std::vector<IssuedInvoice> invoices_;
    AccountingDetails details_;
};

namespace {

// The name must be present: the find_if result is dereferenced without a check against end.
ClientDetails& clientNamed(AccountingDetails& details, const std::string& name)
{
    return *std::find_if(details.clients.begin(), details.clients.end(),
        [&](const ClientDetails& client) { return client.name == name; });
}

// The fields of a line of a file that quotes as the targets do.
std::vector<std::string> importCells(const std::string& line)
{
    // Starting with one empty cell means an empty line gives one empty field, and a trailing comma
    // gives a trailing empty field.
    std::vector<std::string> cells(1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote character, so the sample billing name
        // comes back with its quotes around North.
        if (inQuotes && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
            cells.back().push_back(line[++i]);
        else if (c == '"')
            inQuotes = !inQuotes;
        else if (c == ',' && !inQuotes)
            cells.emplace_back();
        else
            cells.back().push_back(c);
    }
    return cells;
}

// Invoice Ninja's reading of a number: every character but digits, '-' and '.' dropped.
double readAsInvoiceNinja(const std::string& text)
{
    std::string kept;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            kept.push_back(c);
    }
    // Dropping characters changes a number's meaning: "1,187.50" becomes 1187.5, but "12,50"
    // becomes 1250. If no digit is kept, std::stod throws std::invalid_argument.
    return std::stod(kept);
}

} // namespace

TEST_F(ImportFilesTest, EveryTargetWritesTheSampleWhole)
{
    struct Case {
        const char* target;
        const char* content;
    };
    // The first invoice's net 2392.50 is 1187.50 plus 1205.00, and 19% of it is 454.575, written
    // as VAT 454.58 for a total of 2847.08. The credit note 2026-004 repeats those lines with
    // negated quantities and totals. Line text starting with "=" is written with a leading
    // apostrophe by the comma-separated targets, but as it stands by gnucash. The xero and
    // quickbooks rows write dates DD/MM/YYYY, and only the two journal targets end their lines
    // with "\n" instead of "\r\n".
    const Case cases[] = {
        {"csv",
            "Number,Kind,Cancels,Client,Billing name,Issue date,Due date,Currency,Line,Quantity,Unit,Unit "
            "price,Amount,VAT rate,Net,VAT,Total\r\n"
            "2026-001,invoice,,Osterby,\"Osterby Freight, \"\"North\"\"\",2026-11-30,2026-12-14,EUR,\"Freight app, "
            "phase 2\",12.50,HUR,95.00,1187.50,19,2392.50,454.58,2847.08\r\n"
            "2026-001,invoice,,Osterby,\"Osterby Freight, \"\"North\"\"\",2026-11-30,2026-12-14,EUR,'=Licence "
            "fee,1.00,C62,1205.00,1205.00,19,2392.50,454.58,2847.08\r\n"
            "2026-002,invoice,,Bolt,Bolt "
            "Ltd,2026-12-03,2026-12-17,EUR,Support,1.75,HUR,80.3333,140.58,0,140.58,0.00,140.58\r\n"
            "2026-003,invoice,,Bolt,Bolt Ltd,2026-12-03,2026-12-17,USD,App store "
            "work,3.00,HUR,100.00,300.00,0,300.00,0.00,300.00\r\n"
            "2026-004,credit-note,2026-001,Osterby,\"Osterby Freight, "
            "\"\"North\"\"\",2026-12-10,2026-12-10,EUR,\"Freight app, phase "
            "2\",-12.50,HUR,95.00,-1187.50,19,-2392.50,-454.58,-2847.08\r\n"
            "2026-004,credit-note,2026-001,Osterby,\"Osterby Freight, "
            "\"\"North\"\"\",2026-12-10,2026-12-10,EUR,'=Licence "
            "fee,-1.00,C62,1205.00,-1205.00,19,-2392.50,-454.58,-2847.08\r\n"},
        {"xero",
            "*ContactName,EmailAddress,POAddressLine1,POAddressLine2,POAddressLine3,POAddressLine4,POCity,PORegion,"
            "POPostalCode,POCountry,*InvoiceNumber,Reference,*InvoiceDate,*DueDate,*Description,*Quantity,*UnitAmount,"
            "Discount,*AccountCode,*TaxType,Currency\r\n"
            "\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,,,,,Aarhus,,,,2026-001,,30/11/2026,14/12/2026,\"Freight "
            "app, phase 2\",12.50,95.00,,Income:Consulting,20% (VAT on Income),EUR\r\n"
            "\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,,,,,Aarhus,,,,2026-001,,30/11/2026,14/12/2026,'=Licence "
            "fee,1.00,1205.00,,Income:Consulting,20% (VAT on Income),EUR\r\n"
            "Bolt Ltd,,,,,,,,,GB,2026-002,,03/12/2026,17/12/2026,Support,1.75,80.3333,,Income:Apps,No VAT,EUR\r\n"
            "Bolt Ltd,,,,,,,,,GB,2026-003,,03/12/2026,17/12/2026,App store work,3.00,100.00,,Income:Apps,No VAT,USD\r\n"
            "\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,,,,,Aarhus,,,,2026-004,Credit note for "
            "2026-001,10/12/2026,10/12/2026,\"Freight app, phase 2\",-12.50,95.00,,Income:Consulting,20% (VAT on "
            "Income),EUR\r\n"
            "\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,,,,,Aarhus,,,,2026-004,Credit note for "
            "2026-001,10/12/2026,10/12/2026,'=Licence fee,-1.00,1205.00,,Income:Consulting,20% (VAT on "
            "Income),EUR\r\n"},
        {"quickbooks",
            "Invoice no,Customer,Invoice date,Due date,Terms,Memo,Item(Product/Service),Item description,Item "
            "quantity,Item rate,Item amount,Item tax code,Service date\r\n"
            "2026-001,\"Osterby Freight, \"\"North\"\"\",30/11/2026,14/12/2026,,,Consulting,\"Freight app, phase "
            "2\",12.50,95.00,1187.50,20% (VAT on Income),\r\n"
            "2026-001,\"Osterby Freight, \"\"North\"\"\",30/11/2026,14/12/2026,,,Consulting,'=Licence "
            "fee,1.00,1205.00,1205.00,20% (VAT on Income),\r\n"
            "2026-002,Bolt Ltd,03/12/2026,17/12/2026,,,Consulting,Support,1.75,80.3333,140.58,No VAT,\r\n"
            "2026-003,Bolt Ltd,03/12/2026,17/12/2026,,,Consulting,App store work,3.00,100.00,300.00,No VAT,\r\n"
            "2026-004,\"Osterby Freight, \"\"North\"\"\",10/12/2026,10/12/2026,,Credit note for "
            "2026-001,Consulting,\"Freight app, phase 2\",-12.50,95.00,-1187.50,20% (VAT on Income),\r\n"
            "2026-004,\"Osterby Freight, \"\"North\"\"\",10/12/2026,10/12/2026,,Credit note for "
            "2026-001,Consulting,'=Licence fee,-1.00,1205.00,-1205.00,20% (VAT on Income),\r\n"},
        {"invoiceninja",
            "invoice.number,client.name,client.email,invoice.date,invoice.due_date,invoice.po_number,invoice.public_"
            "notes,item.product_key,item.notes,item.quantity,item.cost,item.tax_name1,item.tax_rate1,item.type_id\r\n"
            "2026-001,\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,2026-11-30,2026-12-14,,,Consulting,\"Freight "
            "app, phase 2\",12.50,95.00,20% (VAT on Income),19,2\r\n"
            "2026-001,\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,2026-11-30,2026-12-14,,,Consulting,'=Licence "
            "fee,1.00,1205.00,20% (VAT on Income),19,1\r\n"
            "2026-002,Bolt Ltd,,2026-12-03,2026-12-17,,,Consulting,Support,1.75,80.3333,No VAT,0,2\r\n"
            "2026-003,Bolt Ltd,,2026-12-03,2026-12-17,,,Consulting,App store work,3.00,100.00,No VAT,0,2\r\n"
            "2026-004,\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,2026-12-10,2026-12-10,,Credit note for "
            "2026-001,Consulting,\"Freight app, phase 2\",-12.50,95.00,20% (VAT on Income),19,2\r\n"
            "2026-004,\"Osterby Freight, \"\"North\"\"\",ap@osterby.dk,2026-12-10,2026-12-10,,Credit note for "
            "2026-001,Consulting,'=Licence fee,-1.00,1205.00,20% (VAT on Income),19,1\r\n"},
        {"gnucash",
            "2026-001;2026-11-30;C-001;;;2026-11-30;Freight app, phase "
            "2;;Income:Consulting;12.50;95.00;;;;;;;;2026-12-14;;;\r\n"
            "2026-001;;;;;2026-11-30;=Licence fee;;Income:Consulting;1.00;1205.00;;;;;;;;;;;\r\n"
            "2026-002;2026-12-03;C-002;;;2026-12-03;Support;;Income:Apps;1.75;80.3333;;;;;;;;2026-12-17;;;\r\n"
            "2026-003;2026-12-03;C-002;;;2026-12-03;App store work;;Income:Apps;3.00;100.00;;;;;;;;2026-12-17;;;\r\n"
            "2026-004;2026-12-10;C-001;;Credit note for 2026-001;2026-12-10;Freight app, phase "
            "2;;Income:Consulting;-12.50;95.00;;;;;;;;2026-12-10;;;\r\n"
            "2026-004;;;;;2026-12-10;=Licence fee;;Income:Consulting;-1.00;1205.00;;;;;;;;;;;\r\n"},
        {"hledger",
            "2026-11-30 * (2026-001) Osterby Freight, \"North\"\n"
            "    Assets:Receivable  EUR 2847.08\n"
            "    Income:Consulting  EUR -2392.50\n"
            "    liabilities:vat  EUR -454.58\n"
            "\n"
            "2026-12-03 * (2026-002) Bolt Ltd\n"
            "    Assets:Receivable  EUR 140.58\n"
            "    Income:Apps  EUR -140.58\n"
            "\n"
            "2026-12-03 * (2026-003) Bolt Ltd\n"
            "    Assets:Receivable  USD 300.00\n"
            "    Income:Apps  USD -300.00\n"
            "\n"
            "2026-12-10 * (2026-004) Osterby Freight, \"North\"\n"
            "    ; cancels: 2026-001\n"
            "    Assets:Receivable  EUR -2847.08\n"
            "    Income:Consulting  EUR 2392.50\n"
            "    liabilities:vat  EUR 454.58\n"
            "\n"},
        {"beancount",
            "2026-11-30 open Assets:Receivable\n"
            "2026-11-30 open Income:Apps\n"
            "2026-11-30 open Income:Consulting\n"
            "2026-11-30 open Liabilities:VAT\n"
            "\n"
            "2026-11-30 * \"Osterby Freight, \\\"North\\\"\" \"2026-001\"\n"
            "  invoice: \"2026-001\"\n"
            "  Assets:Receivable  2847.08 EUR\n"
            "  Income:Consulting  -2392.50 EUR\n"
            "  Liabilities:VAT  -454.58 EUR\n"
            "\n"
            "2026-12-03 * \"Bolt Ltd\" \"2026-002\"\n"
            "  invoice: \"2026-002\"\n"
            "  Assets:Receivable  140.58 EUR\n"
            "  Income:Apps  -140.58 EUR\n"
            "\n"
            "2026-12-03 * \"Bolt Ltd\" \"2026-003\"\n"
            "  invoice: \"2026-003\"\n"
            "  Assets:Receivable  300.00 USD\n"
            "  Income:Apps  -300.00 USD\n"
            "\n"
            "2026-12-10 * \"Osterby Freight, \\\"North\\\"\" \"2026-004\"\n"
            "  invoice: \"2026-004\"\n"
            "  cancels: \"2026-001\"\n"
            "  Assets:Receivable  -2847.08 EUR\n"
            "  Income:Consulting  2392.50 EUR\n"
            "  Liabilities:VAT  454.58 EUR\n"
            "\n"},
    };
    // One case per registered target, so adding a target without adding its expected text fails
    // here.
    ASSERT_EQ(std::size(cases), importTargets().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const ImportTarget* target = importTargetNamed(c.target);
        ASSERT_NE(target, nullptr);
        // All targets get the same output name, and each is expected to write a single file under
        // exactly that name.
        const std::vector<ImportFile> files = importFiles(*target, invoices_, details_, "out.txt");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].path, "out.txt");
        // The sample holds four invoices, 2026-001 to 2026-004, and each file must count all four.
        EXPECT_EQ(files[0].invoices, 4u);
        EXPECT_EQ(files[0].content, c.content);
    }
    // An unknown name yields a null target and does not throw.
    EXPECT_EQ(importTargetNamed("sage"), nullptr);
    // The names are listed in registration order, with "or" before the last.
    EXPECT_EQ(importTargetNames(), "csv, xero, quickbooks, invoiceninja, gnucash, hledger or beancount");
}

TEST_F(ImportFilesTest, InvoiceNinjaReadsBackEveryNumberAsItWasMeant)
{
    const std::string content
        = importFiles(*importTargetNamed("invoiceninja"), invoices_, details_, "out.csv").front().content;
    std::vector<std::vector<std::string>> rows;
    // Each row, the last one too, ends with "\r\n", so the loop stops exactly at the end of the
    // content and no empty row is added.
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t end = content.find("\r\n", start);
        rows.push_back(importCells(content.substr(start, end - start)));
        start = end + 2;
    }
    const std::vector<std::string>& header = rows.front();
    // Finds a field by its header name, so the test does not depend on column order.
    const auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    // Row 0 is the header; rows then follow the invoices' lines in order, one row per line.
    std::size_t row = 1;
    for (const IssuedInvoice& invoice : invoices_) {
        for (const IssuedLine& line : invoice.lines) {
            SCOPED_TRACE(invoice.number + " " + line.text);
            ASSERT_LT(row, rows.size());
            const std::vector<std::string>& cells = rows[row++];
            EXPECT_EQ(cells[column("invoice.number")], invoice.number);
            const double quantity = readAsInvoiceNinja(cells[column("item.quantity")]);
            const double cost = readAsInvoiceNinja(cells[column("item.cost")]);
            // The stored numbers are fixed point: 1250 hundredths reads as 12.50, and 803333
            // ten-thousandths as 80.3333.
            EXPECT_DOUBLE_EQ(quantity, static_cast<double>(line.quantityHundredths) / 100);
            EXPECT_DOUBLE_EQ(cost, static_cast<double>(line.unitPriceTenThousandths) / 10000);
            // What it recomputes is the line's amount.
            EXPECT_EQ(std::llround(quantity * cost * 100), line.amountCents);
        }
    }
    // No rows may remain beyond the invoices' lines.
    EXPECT_EQ(row, rows.size());
}

TEST(ImportFiles, XeroTakes500InvoicesAFileAndTheRestGoToTheNextFile)
{
    std::vector<IssuedInvoice> invoices;
    // 501 invoices are one more than the limit the expected message gives, so exactly one spills
    // into a second file.
    for (int i = 1; i <= 501; ++i) {
        IssuedInvoice invoice{.number = "N" + std::to_string(i),
            .issueDate = "2026-11-30",
            .dueDate = "2026-12-30",
            .currency = "EUR",
            .client = sample::bolt()};
        // 100 hundredths is 1.00 hours, 100000 ten-thousandths is 10.00 a unit, and 1000 cents is
        // their product 10.00, as the expected row shows.
        invoice.lines
            = {{.text = "Work", .quantityHundredths = 100, .unitPriceTenThousandths = 100000, .amountCents = 1000}};
        invoices.push_back(invoice);
    }
    const AccountingDetails details{.seller = sample::seller()};
    const ImportTarget& xero = *importTargetNamed("xero");
    const std::vector<ImportFile> files = importFiles(xero, invoices, details, "exports/xero.csv");
    ASSERT_EQ(files.size(), 2u);
    // When the output is split, the base name gets "-1", "-2" before its extension.
    EXPECT_EQ(files[0].path, "exports/xero-1.csv");
    EXPECT_EQ(files[1].path, "exports/xero-2.csv");
    EXPECT_EQ(files[0].invoices, 500u);
    EXPECT_EQ(files[1].invoices, 1u);
    const std::string header = files[0].content.substr(0, files[0].content.find("\r\n") + 2);
    // The second file must repeat the first file's header line, taken here up to and including its
    // "\r\n".
    EXPECT_TRUE(files[1].content.starts_with(header));
    EXPECT_EQ(files[1].content.substr(header.size()),
        "Bolt Ltd,,,,,,,,,GB,N501,,30/11/2026,30/12/2026,Work,1.00,10.00,,Income:Apps,No VAT,EUR\r\n");
    // N500 lands in the first file, so the split keeps the invoices' order.
    EXPECT_NE(files[0].content.find(",N500,"), std::string::npos);
    EXPECT_EQ(importFilesMessage(xero, files),
        "Wrote 501 invoices for Xero to 2 files, as it takes at most 500 invoices a file: exports/xero-1.csv, "
        "exports/xero-2.csv. Dates are written DD/MM/YYYY.");
    // With exactly 500 invoices the output stays in one file.
    invoices.pop_back();
    EXPECT_EQ(importFiles(xero, invoices, details, "exports/xero.csv").size(), 1u);
    const ImportTarget& csv = *importTargetNamed("csv");
    // With one invoice and one file, the message uses the singular and names only that path.
    EXPECT_EQ(importFilesMessage(csv, importFiles(csv, {invoices.front()}, details, "a.csv")),
        "Wrote 1 invoice for CSV to a.csv.");
}

TEST_F(ImportFilesTest, RefusesWhatTheTargetWouldMisread)
{
    struct Case {
        const char* what;
        const char* target;
        // Changes the row, the details or the invoices before writing.
        std::function<void(ImportTarget&, AccountingDetails&, std::vector<IssuedInvoice>&)> change;
        const char* message;
    };
    // Each case changes copies of the fixture data and expects the whole write to be refused with
    // an exact message. The messages name the first value found that the target would misread.
    const Case cases[] = {
        {"a needed field missing for one client", "xero",
            [](ImportTarget&, AccountingDetails& details, std::vector<IssuedInvoice>&) {
                details.seller.taxName.clear();
                details.seller.incomeAccount.clear();
            },
            "Nothing was written: Xero needs these book fields.\n  client \"Osterby\": income-account, tax-name "
            "(tallyline book client \"Osterby\" --set FIELD=VALUE, or for every client tallyline book seller --set "
            "FIELD=VALUE)"},
        {"GnuCash without customer numbers", "gnucash",
            [](ImportTarget&, AccountingDetails& details, std::vector<IssuedInvoice>&) {
                // With the seller's fallback gone too, both clients are reported, Osterby first.
                details.seller.customerNumber.clear();
                for (ClientDetails& client : details.clients)
                    client.customerNumber.clear();
            },
            "Nothing was written: GnuCash needs these book fields.\n  client \"Osterby\": customer-number (tallyline "
            "book client \"Osterby\" --set FIELD=VALUE, or for every client tallyline book seller --set FIELD=VALUE)"
            "\n  client \"Bolt\": customer-number (tallyline book client \"Bolt\" --set FIELD=VALUE, or for every "
            "client tallyline book seller --set FIELD=VALUE)"},
        {"a decimal comma", "invoiceninja",
            [](ImportTarget& target, AccountingDetails&, std::vector<IssuedInvoice>&) { target.decimalMark = ','; },
            "Invoice Ninja would read the number \"12,50\" of invoice 2026-001 as 1250, not 12.50. Nothing was "
            "written."},
        {"a thousands separator", "csv",
            [](ImportTarget& target, AccountingDetails&, std::vector<IssuedInvoice>&) {
                target.thousandsSeparator = ',';
            },
            "CSV would read the number \"1,187.50\" of invoice 2026-001 as 1,187.50, not 1187.50. Nothing was "
            "written."},
        {"a date read in the other order", "invoiceninja",
            [](ImportTarget& target, AccountingDetails&, std::vector<IssuedInvoice>&) {
                target.writtenDates = DateLayout::dayFirst;
            },
            "Invoice Ninja reads 30/11/2026 as MM/DD/YYYY, so the date 2026-11-30 of invoice 2026-001 would be "
            "misread. Nothing was written."},
        {"a slashed date for a reader of ISO dates alone", "gnucash",
            [](ImportTarget& target, AccountingDetails&, std::vector<IssuedInvoice>&) {
                target.writtenDates = DateLayout::monthFirst;
            },
            "GnuCash reads only dates as YYYY-MM-DD, so the date 2026-11-30 of invoice 2026-001 would be misread. "
            "Nothing was written."},
        {"an unquoted separator", "gnucash",
            [](ImportTarget& target, AccountingDetails&, std::vector<IssuedInvoice>&) { target.separator = ','; },
            "GnuCash splits its lines at every \",\" and takes no quotes or line breaks, so the desc \"Freight app, "
            "phase 2\" of invoice 2026-001 cannot be written. Nothing was written."},
        {"a line whose amount is not its quantity times its price", "quickbooks",
            [](ImportTarget&, AccountingDetails&, std::vector<IssuedInvoice>& invoices) {
                // invoices[1] is 2026-002, so its Support line becomes 14059 cents, one more than
                // 1.75 × 80.3333 rounds to.
                invoices[1].lines[0].amountCents += 1;
            },
            "Line 1 of invoice 2026-002 is 1.75 × 80.3333 = 140.58, not its amount 140.59: QuickBooks Online would "
            "recompute another total. Nothing was written."},
        {"a journal account with two spaces", "hledger",
            [](ImportTarget&, AccountingDetails& details, std::vector<IssuedInvoice>&) {
                details.seller.receivableAccount = "assets:money  owed";
            },
            "hledger cannot read the receivable-account \"assets:money  owed\" of client \"Osterby\": an account "
            "holds no tab, no \";\", no two spaces in a row and no space at either end. Nothing was written."},
        {"a beancount account without its root", "beancount",
            [](ImportTarget&, AccountingDetails& details, std::vector<IssuedInvoice>&) {
                clientNamed(details, "Bolt").incomeAccount = "Revenue:Apps";
            },
            "beancount cannot read the income-account \"Revenue:Apps\" of client \"Bolt\": an account is Assets, "
            "Liabilities, Equity, Income or Expenses, then parts after \":\" that start with a capital or a digit "
            "and hold only letters, digits and \"-\". Nothing was written."},
        {"a beancount account part in small letters", "beancount",
            [](ImportTarget&, AccountingDetails& details, std::vector<IssuedInvoice>&) {
                details.seller.receivableAccount = "Assets:receivable";
            },
            "beancount cannot read the receivable-account \"Assets:receivable\" of client \"Osterby\": an account is "
            "Assets, Liabilities, Equity, Income or Expenses, then parts after \":\" that start with a capital or a "
            "digit and hold only letters, digits and \"-\". Nothing was written."},
        {"a name the journal would cut at its comment", "hledger",
            [](ImportTarget&, AccountingDetails&, std::vector<IssuedInvoice>& invoices) {
                invoices[1].client.billingName = "Bolt; Sons";
            },
            "hledger would cut the text \"Bolt; Sons\" of invoice 2026-002 at its \";\". Nothing was written."},
        {"no invoices", "csv",
            [](ImportTarget&, AccountingDetails&, std::vector<IssuedInvoice>& invoices) { invoices.clear(); },
            "There are no issued invoices to write. Nothing was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is copied out of the registry, so a case's change never reaches the
        // registered target or the later cases.
        ImportTarget target = *importTargetNamed(c.target);
        AccountingDetails details = details_;
        std::vector<IssuedInvoice> invoices = invoices_;
        c.change(target, details, invoices);
        // The exception must be an ImportFileError and its message must match exactly.
        EXPECT_THAT([&] { importFiles(target, invoices, details, "out.csv"); },
            ThrowsMessage<ImportFileError>(StrEq(c.message)));
    }
}

TEST(ImportFiles, TheBookFieldsAreSetLikeTheOthersAndAClientsOwnWins)
{
    SellerDetails seller;
    ClientDetails client{.name = "Bolt"};
    // Each pair links an assignment with the ClientDetails member it should set, read through the
    // member pointer below.
    for (const auto& [assignment, member] : {std::pair{"income-account=Income:Apps", &ClientDetails::incomeAccount},
             {"receivable-account=Assets:Receivable:Bolt", &ClientDetails::receivableAccount},
             {"tax-name=No VAT", &ClientDetails::taxName}, {"item-name=Apps", &ClientDetails::itemName},
             {"customer-number=C-9", &ClientDetails::customerNumber}}) {
        SCOPED_TRACE(assignment);
        // The same "field=value" text goes to both setters, so both accept the same field names.
        setClientField(client, assignment);
        setSellerField(seller, assignment);
        // The expected value is everything after the first '=', so a value containing '=' would be
        // kept whole.
        const std::string value = std::string(assignment).substr(std::string(assignment).find('=') + 1);
        EXPECT_EQ(client.*member, value);
    }
    // Only the last of several assignments for the seller is checked, and the seller accepts each
    // field the client does.
    EXPECT_EQ(seller.customerNumber, "C-9");
    EXPECT_EQ(seller.incomeAccount, "Income:Apps");
}
