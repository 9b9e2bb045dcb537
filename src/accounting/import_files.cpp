/*
 * Writes issued invoices as files another accounting tool can import: delimited lines with one row
 * per invoice line, or a plain-text journal with one entry per invoice. Each ImportTarget in the
 * table fixes the columns, separator, quoting, the date and number forms and the book fields the
 * tool needs. importFiles first checks the needed fields and every line amount, then splits the
 * invoices into chunks of the target's per-file maximum and has a Writer render each chunk. Each
 * number, date and text the Writer writes is checked against how the target will read it, and a
 * value it would misread, cut or split throws ImportFileError, so the call returns either every
 * file or none. selectedInvoices picks the invoices by period and client beforehand, and
 * importFilesMessage describes the result.
 */
#include "accounting/import_files.h"

#include "book/book_error.h"
#include "export/csv_export.h"
#include "invoice/invoice_amounts.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace tallyline {

namespace {

using enum Cell;

// The order here is the order of the written cells and of the header line, if the target writes
// one; each header is paired with the Cell that fills it, and blank columns are written empty.
constexpr std::array plainColumns = {
    ImportColumn{"Number", invoiceNumber},
    ImportColumn{"Kind", kind},
    ImportColumn{"Cancels", cancels},
    ImportColumn{"Client", clientName},
    ImportColumn{"Billing name", billingName},
    ImportColumn{"Issue date", issueDate},
    ImportColumn{"Due date", dueDate},
    ImportColumn{"Currency", currency},
    ImportColumn{"Line", lineText},
    ImportColumn{"Quantity", quantity},
    ImportColumn{"Unit", unit},
    ImportColumn{"Unit price", unitPrice},
    ImportColumn{"Amount", lineAmount},
    ImportColumn{"VAT rate", taxRate},
    ImportColumn{"Net", net},
    ImportColumn{"VAT", tax},
    ImportColumn{"Total", total},
};

constexpr std::array xeroColumns = {
    ImportColumn{"*ContactName", billingName},
    ImportColumn{"EmailAddress", clientEmail},
    ImportColumn{"POAddressLine1", clientAddress},
    ImportColumn{"POAddressLine2", blank},
    ImportColumn{"POAddressLine3", blank},
    ImportColumn{"POAddressLine4", blank},
    ImportColumn{"POCity", clientCity},
    ImportColumn{"PORegion", blank},
    ImportColumn{"POPostalCode", clientPostcode},
    ImportColumn{"POCountry", clientCountry},
    ImportColumn{"*InvoiceNumber", invoiceNumber},
    ImportColumn{"Reference", reference},
    ImportColumn{"*InvoiceDate", issueDate},
    ImportColumn{"*DueDate", dueDate},
    ImportColumn{"*Description", lineText},
    ImportColumn{"*Quantity", quantity},
    ImportColumn{"*UnitAmount", unitPrice},
    ImportColumn{"Discount", blank},
    ImportColumn{"*AccountCode", incomeAccount},
    ImportColumn{"*TaxType", taxName},
    ImportColumn{"Currency", currency},
};

constexpr std::array quickbooksColumns = {
    ImportColumn{"Invoice no", invoiceNumber},
    ImportColumn{"Customer", billingName},
    ImportColumn{"Invoice date", issueDate},
    ImportColumn{"Due date", dueDate},
    ImportColumn{"Terms", blank},
    ImportColumn{"Memo", reference},
    ImportColumn{"Item(Product/Service)", itemName},
    ImportColumn{"Item description", lineText},
    ImportColumn{"Item quantity", quantity},
    ImportColumn{"Item rate", unitPrice},
    ImportColumn{"Item amount", lineAmount},
    ImportColumn{"Item tax code", taxName},
    ImportColumn{"Service date", blank},
};

constexpr std::array invoiceNinjaColumns = {
    ImportColumn{"invoice.number", invoiceNumber},
    ImportColumn{"client.name", billingName},
    ImportColumn{"client.email", clientEmail},
    ImportColumn{"invoice.date", issueDate},
    ImportColumn{"invoice.due_date", dueDate},
    ImportColumn{"invoice.po_number", buyerReference},
    ImportColumn{"invoice.public_notes", reference},
    ImportColumn{"item.product_key", itemName},
    ImportColumn{"item.notes", lineText},
    ImportColumn{"item.quantity", quantity},
    ImportColumn{"item.cost", unitPrice},
    ImportColumn{"item.tax_name1", taxName},
    ImportColumn{"item.tax_rate1", taxRate},
    ImportColumn{"item.type_id", lineType},
};

// By position, without a header line: the importer takes the invoice's fields from the
// first line of each id, and a filled date_posted would post the invoice on import, which
// is the bookkeeper's to do.
constexpr std::array gnucashColumns = {
    ImportColumn{"id", invoiceNumber},
    ImportColumn{"date_opened", issueDate},
    ImportColumn{"owner_id", customerNumber},
    ImportColumn{"billingid", buyerReference},
    ImportColumn{"notes", reference},
    ImportColumn{"date", lineDate},
    ImportColumn{"desc", lineText},
    ImportColumn{"action", blank},
    ImportColumn{"account", incomeAccount},
    ImportColumn{"quantity", quantity},
    ImportColumn{"price", unitPrice},
    ImportColumn{"disc_type", blank},
    ImportColumn{"disc_how", blank},
    ImportColumn{"discount", blank},
    ImportColumn{"taxable", blank},
    ImportColumn{"taxincluded", blank},
    ImportColumn{"tax_table", blank},
    ImportColumn{"date_posted", blank},
    ImportColumn{"due_date", dueDate},
    ImportColumn{"account_posted", blank},
    ImportColumn{"memo_posted", blank},
    ImportColumn{"accu_splits", blank},
};

// Book fields each target refuses to go without; checkNeeds reports every client lacking any of
// them before anything is written.
constexpr std::array xeroNeeds = {AccountingField::incomeAccount, AccountingField::taxName};
constexpr std::array quickbooksNeeds = {AccountingField::itemName};
constexpr std::array gnucashNeeds = {AccountingField::customerNumber, AccountingField::incomeAccount};
constexpr std::array journalNeeds = {AccountingField::receivableAccount, AccountingField::incomeAccount};

// Placeholders in braces are replaced by filled(). An empty entryMetadata or openAccount means
// that line is not written, and textStops lists the characters journalText refuses in numbers and
// names.
constexpr JournalStyle hledgerStyle{
    .head = "{date} * ({number}) {client}",
    .entryMetadata = "",
    .creditMetadata = "    ; cancels: {cancels}",
    .postingIndent = "    ",
    .amount = "{currency} {amount}",
    .openAccount = "",
    .taxAccount = "liabilities:vat",
    .accounts = AccountSyntax::free,
    .quotedTexts = false,
    .textStops = ";\n\r",
};

// This style opens every account before use, quotes its texts and holds accounts to the
// capitalised rule checked in accountProblem.
constexpr JournalStyle beancountStyle{
    .head = "{date} * {client} {number}",
    .entryMetadata = "  invoice: {number}",
    .creditMetadata = "  cancels: {cancels}",
    .postingIndent = "  ",
    .amount = "{amount} {currency}",
    .openAccount = "{date} open {account}",
    .taxAccount = "Liabilities:VAT",
    .accounts = AccountSyntax::capitalised,
    .quotedTexts = true,
    .textStops = "\n\r",
};

// Fields left out keep ImportTarget's defaults. The two journal targets have no columns;
// importFiles sends them to journal() because journal is set. A maxInvoicesPerFile of 500 makes
// importFiles split larger selections into numbered files.
const std::array targetTable = {
    ImportTarget{.name = "csv", .title = "CSV", .columns = plainColumns, .formulaGuard = true},
    ImportTarget{.name = "xero",
        .title = "Xero",
        .columns = xeroColumns,
        .writtenDates = DateLayout::dayFirst,
        .readSlashedDates = DateLayout::dayFirst,
        .formulaGuard = true,
        .maxInvoicesPerFile = 500,
        .needs = xeroNeeds},
    ImportTarget{.name = "quickbooks",
        .title = "QuickBooks Online",
        .columns = quickbooksColumns,
        .writtenDates = DateLayout::dayFirst,
        .readSlashedDates = DateLayout::dayFirst,
        .formulaGuard = true,
        .needs = quickbooksNeeds},
    ImportTarget{.name = "invoiceninja",
        .title = "Invoice Ninja",
        .columns = invoiceNinjaColumns,
        .readSlashedDates = DateLayout::monthFirst,
        .numbers = NumberReading::digitsMinusPoint,
        .formulaGuard = true},
    ImportTarget{.name = "gnucash",
        .title = "GnuCash",
        .columns = gnucashColumns,
        .headerLine = false,
        .separator = ';',
        .invoiceFieldsOnFirstLineOnly = true,
        .quoting = Quoting::never,
        .needs = gnucashNeeds},
    ImportTarget{
        .name = "hledger", .title = "hledger", .needs = journalNeeds, .lineEnd = "\n", .journal = &hledgerStyle},
    ImportTarget{
        .name = "beancount", .title = "beancount", .needs = journalNeeds, .lineEnd = "\n", .journal = &beancountStyle},
};

// The cells that can differ from line to line; with invoiceFieldsOnFirstLineOnly set, lines after
// the first keep only these and the invoice number.
bool isLineCell(Cell cell)
{
    switch (cell) {
    case lineDate:
    case lineText:
    case quantity:
    case unit:
    case unitPrice:
    case lineAmount:
    case taxRate:
    case taxName:
    case itemName:
    case incomeAccount:
    case lineType:
        return true;
    default:
        return false;
    }
}

// A fixed-point number: `value` in units of 10^-decimals, written with the target's marks.
std::string numberText(std::int64_t value, int decimals, const ImportTarget& target)
{
    const bool negative = value < 0;
    // The magnitude is taken as unsigned so that even the most negative int64 turns positive
    // without overflow.
    const std::uint64_t magnitude
        = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // scale is 10^decimals; with decimals 2, the value 1234567 splits into the whole part 12345
    // and the fraction 67.
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::string whole = std::to_string(magnitude / scale);
    std::string out = negative ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A mark goes before each digit whose count of remaining digits is a multiple of three:
        // "12345" with ',' as the mark becomes "12,345".
        if (i > 0 && target.thousandsSeparator != '\0' && (whole.size() - i) % 3 == 0)
            out.push_back(target.thousandsSeparator);
        out.push_back(whole[i]);
    }
    if (decimals > 0) {
        std::string fraction = std::to_string(magnitude % scale);
        // Left-pads the fraction to decimals digits: 105 with two decimals has fraction 5, which
        // becomes "05", and the result is 1, the decimal mark, then 05.
        fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
        out += target.decimalMark + fraction;
    }
    return out;
}

// Rounds half away from zero for a positive denominator: 4999950 / 10000 gives 500, and −5000 /
// 10000 gives −1.
std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

std::string inQuotes(const std::string& text)
{
    return "\"" + text + "\"";
}

// What the tool makes of a number it reads, as a plain text: every character but digits,
// '-' and '.' dropped, or the text as it stands.
std::string numberAsRead(const std::string& written, NumberReading reading)
{
    if (reading == NumberReading::asWritten)
        return written;
    // digitsMinusPoint keeps only digits, '-' and '.', so any other mark in the written text is
    // lost on reading, which numberCell then catches by comparing with the plain form.
    std::string kept;
    std::copy_if(written.begin(), written.end(), std::back_inserter(kept),
        [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; });
    return kept;
}

struct DateParts {
    std::string year;
    std::string month;
    std::string day;
};

// Expects exactly YYYY-MM-DD: year, month and day are fixed substrings at offsets 0, 5 and 8.
DateParts datePartsOf(const std::string& isoDate)
{
    return {isoDate.substr(0, 4), isoDate.substr(5, 2), isoDate.substr(8, 2)};
}

// The patterns appear only in messages; the final return is reached only for a value outside the
// enumeration.
std::string_view datePattern(DateLayout order)
{
    switch (order) {
    case DateLayout::iso:
        return "YYYY-MM-DD";
    case DateLayout::dayFirst:
        return "DD/MM/YYYY";
    case DateLayout::monthFirst:
        return "MM/DD/YYYY";
    }
    return {};
}

// Pointers to the same-named member in the seller's and in a client's details, so one
// AccountingField selects the field in both.
struct FieldMembers {
    std::string SellerDetails::*seller;
    std::string ClientDetails::*client;
};

// customerNumber leaves the switch and takes the final return, as would any value outside the
// enumeration.
FieldMembers membersOf(AccountingField field)
{
    switch (field) {
    case AccountingField::incomeAccount:
        return {&SellerDetails::incomeAccount, &ClientDetails::incomeAccount};
    case AccountingField::receivableAccount:
        return {&SellerDetails::receivableAccount, &ClientDetails::receivableAccount};
    case AccountingField::taxName:
        return {&SellerDetails::taxName, &ClientDetails::taxName};
    case AccountingField::itemName:
        return {&SellerDetails::itemName, &ClientDetails::itemName};
    case AccountingField::customerNumber:
        break;
    }
    return {&SellerDetails::customerNumber, &ClientDetails::customerNumber};
}

// Renders one target's rows or journal entries from issued invoices and the book's accounting
// details, and throws ImportFileError at the first value the target would take otherwise. It holds
// references only, so target and details must outlive it.
class Writer {
public:
    Writer(const ImportTarget& target, const AccountingDetails& details)
        : target_(target)
        , details_(details)
    { }

    // The client's own value, else the seller's.
    std::string field(const IssuedInvoice& invoice, AccountingField which) const
    {
        const FieldMembers members = membersOf(which);
        const ClientDetails* client = clientOf(invoice);
        // The client comes from details.clients by name, else from the invoice's own copy; an
        // empty value there falls back to the seller's.
        return !(client->*members.client).empty() ? client->*members.client : details_.seller.*members.seller;
    }

    // Every needed field that is missing, per client, in the order of the invoices.
    void checkNeeds(const std::vector<IssuedInvoice>& invoices) const
    {
        std::string missing;
        std::set<std::string> seen;
        for (const IssuedInvoice& invoice : invoices) {
            // Each client name is checked once, at its first invoice, and every gap across clients
            // is gathered into one error so all are reported together.
            if (!seen.insert(invoice.client.name).second)
                continue;
            std::string words;
            for (const AccountingField need : target_.needs) {
                if (field(invoice, need).empty())
                    words += (words.empty() ? "" : ", ") + std::string(accountingFieldName(need));
            }
            if (!words.empty())
                missing += "\n  client \"" + invoice.client.name + "\": " + words + " (tallyline book client \""
                    + invoice.client.name + "\" --set FIELD=VALUE, or for every client tallyline book seller --set "
                    + "FIELD=VALUE)";
        }
        if (!missing.empty())
            throw ImportFileError(
                "Nothing was written: " + std::string(target_.title) + " needs these book fields." + missing);
    }

    // A line's amount must be its shown quantity × unit price rounded once, or a tool that
    // recomputes lines gets another total.
    void checkLineAmounts(const IssuedInvoice& invoice) const
    {
        for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
            const IssuedLine& line = invoice.lines[i];
            // Quantity in hundredths times price in ten-thousandths gives millionths, and dividing
            // by 10000 gives cents: 150 × 33333 = 4999950, rounded to 500 cents, so a stored
            // amount of 499 is refused.
            const std::int64_t computed
                = roundedQuotient(line.quantityHundredths * line.unitPriceTenThousandths, 10000);
            if (computed != line.amountCents)
                throw ImportFileError("Line " + std::to_string(i + 1) + " of invoice " + invoice.number + " is "
                    + plainNumber(line.quantityHundredths, 2) + " × " + plainNumber(line.unitPriceTenThousandths, 4)
                    + " = " + plainCentsText(computed) + ", not its amount " + plainCentsText(line.amountCents) + ": "
                    + std::string(target_.title) + " would recompute another total. Nothing was written.");
        }
    }

    // A number with the target's marks, read back as the target reads it: where that gives
    // another number, the file is refused.
    std::string numberCell(std::int64_t value, int decimals, const IssuedInvoice& invoice) const
    {
        const std::string written = numberText(value, decimals, target_);
        const std::string plain = plainNumber(value, decimals);
        const std::string read = numberAsRead(written, target_.numbers);
        // plainNumber writes the same value in the default target's marks; the written text, read
        // back the way the target reads it, must equal that.
        if (read != plain)
            throw ImportFileError(std::string(target_.title) + " would read the number " + inQuotes(written)
                + " of invoice " + invoice.number + " as " + (read.empty() ? "nothing" : read) + ", not " + plain
                + ". Nothing was written.");
        return written;
    }

    // Unit prices keep up to four decimals, never fewer than two.
    std::string priceText(std::int64_t tenThousandths, const IssuedInvoice& invoice) const
    {
        std::int64_t value = tenThousandths;
        int decimals = 4;
        // Strips trailing zeros down to two decimals: 1250000 becomes 12500 with two decimals,
        // while 12345 keeps all four.
        while (decimals > 2 && value % 10 == 0) {
            value /= 10;
            --decimals;
        }
        return numberCell(value, decimals, invoice);
    }

    std::string date(const std::string& isoDate, const IssuedInvoice& invoice) const
    {
        const DateParts parts = datePartsOf(isoDate);
        // ISO output returns before the check below, so a target writing ISO dates is never
        // refused here.
        if (target_.writtenDates == DateLayout::iso)
            return isoDate;
        const bool dayFirst = target_.writtenDates == DateLayout::dayFirst;
        const std::string written
            = (dayFirst ? parts.day : parts.month) + "/" + (dayFirst ? parts.month : parts.day) + "/" + parts.year;
        // A slashed date is accepted only when the target reads slashes in the order they are
        // written; otherwise the message says what the target would make of it.
        if (target_.readSlashedDates != target_.writtenDates) {
            const std::string how = target_.readSlashedDates == DateLayout::iso
                ? "reads only dates as " + std::string(datePattern(DateLayout::iso))
                : "reads " + written + " as " + std::string(datePattern(target_.readSlashedDates));
            throw ImportFileError(std::string(target_.title) + " " + how + ", so the date " + isoDate + " of invoice "
                + invoice.number + " would be misread. Nothing was written.");
        }
        return written;
    }

    // A text cell: guarded against formulas where the file may pass through a
    // spreadsheet, quoted where it needs it, refused where the reader cannot take it.
    std::string text(std::string value, std::string_view header, const IssuedInvoice& invoice) const
    {
        // The guard runs first, so an added apostrophe is part of the value that is then checked
        // for special characters and quoted.
        if (target_.formulaGuard && startsLikeFormula(value))
            value.insert(0, 1, '\'');
        // The target's separator, a double quote and either line-break character force quoting; a
        // value without them is written bare.
        const std::string specials = std::string(1, target_.separator) + "\"\n\r";
        if (value.find_first_of(specials) == std::string::npos)
            return value;
        // A target that never quotes cannot take such a value at all, so the whole file is
        // refused.
        if (target_.quoting == Quoting::never)
            throw ImportFileError(std::string(target_.title) + " splits its lines at every "
                + inQuotes(std::string(1, target_.separator)) + " and takes no quotes or line breaks, so the "
                + std::string(header) + " " + inQuotes(value) + " of invoice " + invoice.number
                + " cannot be written. Nothing was written.");
        // A quote inside is doubled and the whole is wrapped, so a"b is written as "a""b".
        std::string out = "\"";
        for (const char c : value) {
            if (c == '"')
                out.push_back('"');
            out.push_back(c);
        }
        return out + "\"";
    }

    std::string cell(const ImportColumn& column, const IssuedInvoice& invoice, const IssuedLine& line) const
    {
        const ClientDetails& client = invoice.client;
        // Only the first VAT entry's rate is used, or "0" when the invoice has none.
        const std::string rate = invoice.vat.empty() ? "0" : invoice.vat.front().rate;
        switch (column.cell) {
        case blank:
            return {};
        case invoiceNumber:
            return text(invoice.number, column.header, invoice);
        case kind:
            return std::string(documentKindWord(invoice.kind));
        case cancels:
            return text(invoice.cancels, column.header, invoice);
        case reference:
            // A cancelling document gets a reference naming the invoice it cancels; any other gets
            // an empty text.
            return text(invoice.cancels.empty() ? "" : "Credit note for " + invoice.cancels, column.header, invoice);
        case clientName:
            return text(client.name, column.header, invoice);
        case billingName:
            return text(client.billingName.empty() ? client.name : client.billingName, column.header, invoice);
        case clientEmail:
            return text(client.email, column.header, invoice);
        case clientAddress:
            return text(client.address, column.header, invoice);
        case clientPostcode:
            return text(client.postcode, column.header, invoice);
        case clientCity:
            return text(client.city, column.header, invoice);
        case clientCountry:
            return text(client.country, column.header, invoice);
        case buyerReference:
            return text(client.buyerReference, column.header, invoice);
        case customerNumber:
            return text(field(invoice, AccountingField::customerNumber), column.header, invoice);
        case issueDate:
        case lineDate:
            // A line's date is the invoice's issue date; lines carry no date of their own here.
            return date(invoice.issueDate, invoice);
        case dueDate:
            return date(invoice.dueDate, invoice);
        case currency:
            return text(invoice.currency, column.header, invoice);
        case net:
            return numberCell(invoice.netCents, 2, invoice);
        case tax:
            return numberCell(invoice.taxCents, 2, invoice);
        case total:
            return numberCell(invoice.totalCents, 2, invoice);
        case lineText:
            return text(line.text, column.header, invoice);
        case quantity:
            return numberCell(line.quantityHundredths, 2, invoice);
        case unit:
            return line.unit;
        case unitPrice:
            return priceText(line.unitPriceTenThousandths, invoice);
        case lineAmount:
            return numberCell(line.amountCents, 2, invoice);
        // The rate text becomes an integer scaled by its own decimals: "20.5" gives 205 with one
        // decimal and "20" gives 20 with none, which numberCell then writes back in the target's
        // marks.
        case taxRate: {
            const std::size_t point = rate.find('.');
            const std::string fraction = point == std::string::npos ? "" : rate.substr(point + 1);
            std::int64_t value = std::stoll(rate.substr(0, point));
            for (const char c : fraction)
                value = value * 10 + (c - '0');
            return numberCell(value, static_cast<int>(fraction.size()), invoice);
        }
        case taxName:
            return text(field(invoice, AccountingField::taxName), column.header, invoice);
        case itemName:
            return text(field(invoice, AccountingField::itemName), column.header, invoice);
        case incomeAccount:
            return text(field(invoice, AccountingField::incomeAccount), column.header, invoice);
        case lineType:
            // Lines priced in unitHours are typed "2", and every other line "1".
            return line.unit == unitHours ? "2" : "1";
        }
        return {};
    }

    std::string lines(std::span<const IssuedInvoice> invoices) const
    {
        std::string out;
        // Cells are joined as they come; any quoting was already done per cell by text().
        const auto appendRow = [&](const std::vector<std::string>& cells) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0)
                    out.push_back(target_.separator);
                out += cells[i];
            }
            out += target_.lineEnd;
        };
        if (target_.headerLine) {
            std::vector<std::string> headers;
            for (const ImportColumn& column : target_.columns)
                headers.emplace_back(column.header);
            appendRow(headers);
        }
        for (const IssuedInvoice& invoice : invoices) {
            for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
                std::vector<std::string> cells;
                for (const ImportColumn& column : target_.columns) {
                    // When the target wants invoice fields on the first line only, later lines of
                    // an invoice leave invoice-level columns empty, but keep the number so each
                    // line stays tied to its invoice.
                    const bool shown = i == 0 || !target_.invoiceFieldsOnFirstLineOnly || isLineCell(column.cell)
                        || column.cell == invoiceNumber;
                    cells.push_back(shown ? cell(column, invoice, invoice.lines[i]) : std::string());
                }
                appendRow(cells);
            }
        }
        return out;
    }

    std::string journal(std::span<const IssuedInvoice> invoices) const
    {
        const JournalStyle& style = *target_.journal;
        std::string out;
        // Styles that open accounts first list each account once, sorted and opened at the chunk's
        // earliest issue date, followed by a blank line.
        if (!style.openAccount.empty()) {
            std::set<std::string> accounts;
            // invoices is never empty here, since importFiles refuses an empty selection and gives
            // each chunk at least one invoice; ISO dates compare as text in date order, so
            // std::min finds the earliest.
            std::string first = invoices.front().issueDate;
            for (const IssuedInvoice& invoice : invoices) {
                first = std::min(first, invoice.issueDate);
                accounts.insert(checkedAccount(invoice, AccountingField::receivableAccount));
                accounts.insert(checkedAccount(invoice, AccountingField::incomeAccount));
                // The tax account is opened only when some invoice carries tax, matching the
                // postings written below.
                if (invoice.taxCents != 0)
                    accounts.insert(std::string(style.taxAccount));
            }
            for (const std::string& account : accounts)
                out += filled(style.openAccount, {{"{date}", first}, {"{account}", account}})
                    + std::string(target_.lineEnd);
            out += target_.lineEnd;
        }
        for (const IssuedInvoice& invoice : invoices) {
            // Each text goes through journalText, so the head and metadata lines get the same
            // refusal and quoting; the issue date is inserted as it stands.
            const std::map<std::string, std::string> values{{"{date}", invoice.issueDate},
                {"{number}", journalText(invoice.number, invoice)},
                {"{client}",
                    journalText(invoice.client.billingName.empty() ? invoice.client.name : invoice.client.billingName,
                        invoice)},
                {"{cancels}", journalText(invoice.cancels, invoice)}};
            out += filled(style.head, values) + std::string(target_.lineEnd);
            if (!style.entryMetadata.empty())
                out += filled(style.entryMetadata, values) + std::string(target_.lineEnd);
            if (!invoice.cancels.empty() && !style.creditMetadata.empty())
                out += filled(style.creditMetadata, values) + std::string(target_.lineEnd);
            // The receivable account takes the total as a positive amount, income the net and the
            // tax account the tax, both negated; a zero tax gets no posting.
            posting(out, checkedAccount(invoice, AccountingField::receivableAccount), invoice.totalCents, invoice);
            posting(out, checkedAccount(invoice, AccountingField::incomeAccount), -invoice.netCents, invoice);
            if (invoice.taxCents != 0)
                posting(out, std::string(style.taxAccount), -invoice.taxCents, invoice);
            out += target_.lineEnd;
        }
        return out;
    }

private:
    // The first client in the details with the invoice's client name, else the invoice's own copy.
    const ClientDetails* clientOf(const IssuedInvoice& invoice) const
    {
        const auto found = std::find_if(details_.clients.begin(), details_.clients.end(),
            [&](const ClientDetails& c) { return c.name == invoice.client.name; });
        return found == details_.clients.end() ? &invoice.client : &*found;
    }

    static std::string plainNumber(std::int64_t value, int decimals)
    {
        // A default-constructed target: its marks define the plain form that numbers are compared
        // with and shown in messages.
        static constexpr ImportTarget plain{};
        return numberText(value, decimals, plain);
    }

    static std::string filled(std::string_view pattern, const std::map<std::string, std::string>& values)
    {
        std::string out(pattern);
        for (const auto& [key, value] : values) {
            // The search resumes after the inserted value, so a value containing its own key is
            // not replaced again; keys are applied in the map's sorted order.
            for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
                out.replace(at, key.size(), value);
        }
        return out;
    }

    std::string journalText(const std::string& value, const IssuedInvoice& invoice) const
    {
        const JournalStyle& style = *target_.journal;
        // A text holding any stop character would be cut by the tool, so it is refused; the
        // message names ';' when that is the stop, else a line break.
        if (const std::size_t stop = value.find_first_of(style.textStops); stop != std::string::npos)
            throw ImportFileError(std::string(target_.title) + " would cut the text " + inQuotes(value) + " of invoice "
                + invoice.number + " at its " + (value[stop] == ';' ? "\";\"" : "line break")
                + ". Nothing was written.");
        // Quoting styles wrap the text in double quotes and put a backslash before each quote or
        // backslash, so a"b becomes "a\"b".
        if (!style.quotedTexts)
            return value;
        std::string out = "\"";
        for (const char c : value) {
            if (c == '"' || c == '\\')
                out.push_back('\\');
            out.push_back(c);
        }
        return out + "\"";
    }

    std::string checkedAccount(const IssuedInvoice& invoice, AccountingField which) const
    {
        const std::string account = field(invoice, which);
        // accountProblem returns the rule broken, or an empty text when the account passes; that
        // rule is repeated in the message.
        if (!accountProblem(account).empty())
            throw ImportFileError(std::string(target_.title) + " cannot read the "
                + std::string(accountingFieldName(which)) + " " + inQuotes(account) + " of client "
                + inQuotes(invoice.client.name) + ": " + accountProblem(account) + ". Nothing was written.");
        return account;
    }

    std::string accountProblem(const std::string& account) const
    {
        if (target_.journal->accounts == AccountSyntax::free) {
            // posting() puts two spaces between account and amount, so two spaces inside an
            // account, or a ';' or line break, would move where the account ends.
            if (account.find("  ") != std::string::npos || account.find_first_of("\t;\n\r") != std::string::npos
                || account.front() == ' ' || account.back() == ' ')
                return "an account holds no tab, no \";\", no two spaces in a row and no space at either end";
            return {};
        }
        // The first part must be one of these roots, and every later part must start with a
        // capital or digit and hold only ASCII letters, digits and '-': "Income:Consulting-2"
        // passes, while "Income" and "Income:consulting" fail.
        static constexpr std::array<std::string_view, 5> roots
            = {"Assets", "Liabilities", "Equity", "Income", "Expenses"};
        const std::string_view rule = "an account is Assets, Liabilities, Equity, Income or Expenses, then parts "
                                      "after \":\" that start with a capital or a digit and hold only letters, digits "
                                      "and \"-\"";
        const std::size_t colon = account.find(':');
        if (colon == std::string::npos
            || std::find(roots.begin(), roots.end(), account.substr(0, colon)) == roots.end())
            return std::string(rule);
        std::size_t start = colon + 1;
        // Walks each part after the first colon up to the end; a trailing colon leaves an empty
        // last part, which fails.
        while (start <= account.size()) {
            const std::size_t end = std::min(account.find(':', start), account.size());
            const std::string_view part(account.data() + start, end - start);
            const auto letterOrDigit = [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
            };
            if (part.empty() || !((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= '0' && part[0] <= '9'))
                || !std::all_of(part.begin(), part.end(), letterOrDigit))
                return std::string(rule);
            start = end + 1;
        }
        return {};
    }

    void posting(std::string& out, const std::string& account, std::int64_t cents, const IssuedInvoice& invoice) const
    {
        const JournalStyle& style = *target_.journal;
        // The amount passes numberCell, so journal amounts get the same read-back check as numbers
        // in delimited files.
        out += std::string(style.postingIndent) + account + "  "
            + filled(style.amount, {{"{amount}", numberCell(cents, 2, invoice)}, {"{currency}", invoice.currency}})
            + std::string(target_.lineEnd);
    }

    const ImportTarget& target_;
    const AccountingDetails& details_;
};

std::filesystem::path numberedPath(const std::filesystem::path& out, std::size_t number)
{
    std::filesystem::path path = out;
    // "out.csv" with number 2 becomes "out-2.csv" in the same folder.
    path.replace_filename(out.stem().string() + "-" + std::to_string(number) + out.extension().string());
    return path;
}

} // namespace

std::string_view accountingFieldName(AccountingField field)
{
    switch (field) {
    case AccountingField::incomeAccount:
        return "income-account";
    case AccountingField::receivableAccount:
        return "receivable-account";
    case AccountingField::taxName:
        return "tax-name";
    case AccountingField::itemName:
        return "item-name";
    case AccountingField::customerNumber:
        return "customer-number";
    }
    return {};
}

std::span<const ImportTarget> importTargets()
{
    return targetTable;
}

const ImportTarget* importTargetNamed(std::string_view name)
{
    const auto found = std::find_if(
        targetTable.begin(), targetTable.end(), [&](const ImportTarget& target) { return target.name == name; });
    return found == targetTable.end() ? nullptr : &*found;
}

std::string importTargetNames()
{
    std::string names;
    // Joins the names with commas and "or" before the last: three targets a, b and c give "a, b or
    // c".
    for (std::size_t i = 0; i < targetTable.size(); ++i) {
        if (i > 0)
            names += i + 1 == targetTable.size() ? " or " : ", ";
        names += targetTable[i].name;
    }
    return names;
}

std::vector<IssuedInvoice> selectedInvoices(const BookStore& book, const InvoiceSelection& selection)
{
    // Every named client must exist before any invoice is picked; an unknown name throws
    // BookError.
    for (const std::string& client : selection.clients) {
        if (!book.client(client))
            throw BookError("The book has no client \"" + client + "\".");
    }
    std::vector<IssuedInvoice> invoices;
    for (const InvoiceSummary& summary : book.invoices()) {
        // Empty bounds are open and both ends inclusive; dates compare as text, which orders ISO
        // dates correctly.
        const bool inPeriod = (selection.from.empty() || summary.issueDate >= selection.from)
            && (selection.to.empty() || summary.issueDate <= selection.to);
        const bool ofClient = selection.clients.empty()
            || std::find(selection.clients.begin(), selection.clients.end(), summary.client) != selection.clients.end();
        // Chosen invoices keep the order in which the book lists them.
        if (inPeriod && ofClient)
            invoices.push_back(*book.invoice(summary.number));
    }
    return invoices;
}

std::vector<ImportFile> importFiles(const ImportTarget& target, const std::vector<IssuedInvoice>& invoices,
    const AccountingDetails& details, const std::filesystem::path& out)
{
    if (invoices.empty())
        throw ImportFileError("There are no issued invoices to write. Nothing was written.");
    const Writer writer(target, details);
    // Checks that need no writing run on the whole selection first, so a problem in a later chunk
    // stops the first one too; values checked while writing also throw before any file is
    // returned.
    writer.checkNeeds(invoices);
    for (const IssuedInvoice& invoice : invoices)
        writer.checkLineAmounts(invoice);
    // A limit of 0 means one file. For example, 1201 invoices at 500 a file give 3 files of 500,
    // 500 and 201 invoices.
    const std::size_t perFile = target.maxInvoicesPerFile == 0 ? invoices.size() : target.maxInvoicesPerFile;
    const std::size_t fileCount = (invoices.size() + perFile - 1) / perFile;
    std::vector<ImportFile> files;
    for (std::size_t i = 0; i < fileCount; ++i) {
        const std::span<const IssuedInvoice> part
            = std::span(invoices).subspan(i * perFile, std::min(perFile, invoices.size() - i * perFile));
        // A single file keeps the given path; only split output gets -1, -2 and so on.
        files.push_back({.path = fileCount == 1 ? out : numberedPath(out, i + 1),
            .content = target.journal ? writer.journal(part) : writer.lines(part),
            .invoices = part.size()});
    }
    return files;
}

std::string importFilesMessage(const ImportTarget& target, const std::vector<ImportFile>& files)
{
    std::size_t invoices = 0;
    std::string paths;
    for (const ImportFile& file : files) {
        invoices += file.invoices;
        paths += (paths.empty() ? "" : ", ") + file.path.string();
    }
    std::string message = "Wrote " + std::to_string(invoices) + (invoices == 1 ? " invoice" : " invoices") + " for "
        + std::string(target.title) + " to ";
    // The per-file maximum is named only when there are several files, which happens only for a
    // target with a limit.
    if (files.size() == 1)
        message += paths + ".";
    else
        message += std::to_string(files.size()) + " files, as it takes at most "
            + std::to_string(target.maxInvoicesPerFile) + " invoices a file: " + paths + ".";
    // Targets that do not write ISO dates have their date pattern stated, so the user knows how to
    // read the file.
    if (target.writtenDates != DateLayout::iso)
        message += " Dates are written " + std::string(datePattern(target.writtenDates)) + ".";
    return message;
}

} // namespace tallyline
