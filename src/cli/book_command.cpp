/*
 * Carries out the book subcommands and invoice issuing against the SQLite book, taking its path
 * from --book, --no-book or the default location. Commands that only read use bookPathToRead,
 * which gives no path when there is no book; some then print an empty or default answer, while
 * others throw BookError. Commands that write use bookPathToChange and open with
 * BookAccess::change, which makes the file. issueDrafts runs its checks of details, document
 * folders, e-invoice fields and the import target before store->issue writes anything, then closes
 * the store and writes the PDF, XML and import files. runBookCommand sends each BookAction to its
 * handler.
 */
#include "cli/book_command.h"

#include "accounting/import_files.h"
#include "analysis/number_format.h"
#include "book/book_error.h"
#include "book/book_json.h"
#include "book/book_location.h"
#include "book/invoice_issuing.h"
#include "book/sqlite_book.h"
#include "cli/command_output.h"
#include "cli/document_files.h"
#include "cli/json_writer.h"
#include "documents/e_invoice.h"
#include "invoice/invoice_amounts.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tallyline {

namespace {

// An import larger than this is no book export of a small business.
constexpr std::uintmax_t maxImportBytes = std::uintmax_t(512) << 20;

std::filesystem::path bookPathToChange(const CommandLine& line)
{
    // A write has no place to go under --no-book, so the combination is a usage error.
    if (line.noBook)
        throw UsageError("--no-book leaves nothing to write to; give --book PATH or leave both out.");
    // An explicit --book is used even when it is missing, since change access makes it.
    if (line.bookPath)
        return *line.bookPath;
    const std::filesystem::path path = defaultBookPath();
    // defaultBookPath gives an empty path when it finds no data folder.
    if (path.empty())
        throw BookError("There is no data folder to keep the book in (neither XDG_DATA_HOME nor HOME is set); give "
                        "--book PATH.");
    return path;
}

// The book's path for a command that only reads it; none when there is no book to read.
std::optional<std::filesystem::path> bookPathToRead(const CommandLine& line)
{
    if (line.noBook)
        return std::nullopt;
    std::error_code error;
    // Issuing makes the book it is given; every other command reads one that exists.
    if (line.bookPath && line.issue && !std::filesystem::exists(*line.bookPath, error))
        return std::nullopt;
    if (line.bookPath)
        return std::filesystem::path(*line.bookPath);
    const std::filesystem::path path = defaultBookPath();
    // A missing default book means no book, not an error; the error_code form of exists reports
    // false instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, error))
        return std::nullopt;
    return path;
}

CalendarDate dateOrToday(const CommandLine& line)
{
    // Without --date, today's key is parsed back to a date. The result is dereferenced unchecked,
    // so todayKey must always parse.
    return line.date ? *line.date : *parseDayKey(todayKey());
}

void writeFieldValues(const std::vector<std::pair<std::string, std::string>>& values, bool json, std::ostream& out)
{
    // The JSON form is one object of the pairs, in their order.
    if (json) {
        JsonWriter writer;
        writer.beginObject();
        for (const auto& [field, value] : values) {
            writer.key(field);
            writer.string(value);
        }
        writer.endObject();
        out << writer.takeLine();
        return;
    }
    // In text, each field is padded to the longest name, then two spaces. A field with an empty
    // value prints its name alone.
    std::size_t width = 0;
    for (const auto& [field, value] : values)
        width = std::max(width, field.size());
    for (const auto& [field, value] : values)
        out << (value.empty() ? field : padded(field, width) + "  " + value) << "\n";
}

// Each --set in order; a field or value the details cannot take is a usage error.
template <typename Details, typename Set>
void applyAssignments(const CommandLine& line, Details& details, Set set)
{
    // Only DetailFieldError becomes a usage error; any other exception passes through unchanged.
    for (const std::string& assignment : line.detailAssignments) {
        try {
            set(details, assignment);
        } catch (const DetailFieldError& error) {
            throw UsageError(error.what());
        }
    }
}

int showOrSetSeller(const CommandLine& line, std::ostream& out)
{
    // Without --set and without a book, only the defaults are shown.
    SellerDetails seller;
    if (!line.detailAssignments.empty()) {
        // Checked before the book is opened, so that a mistyped field makes no book.
        SellerDetails scratch;
        applyAssignments(line, scratch, setSellerField);
        const auto store = openSqliteBook(bookPathToChange(line), BookAccess::change);
        seller = store->seller();
        // The second pass applies the assignments onto the stored seller, so fields not named by
        // --set keep their stored values.
        applyAssignments(line, seller, setSellerField);
        store->saveSeller(seller);
    } else if (const auto path = bookPathToRead(line)) {
        seller = openSqliteBook(*path, BookAccess::read)->seller();
    }
    // The defaults are applied after the save and only to what is printed.
    writeFieldValues(sellerFieldValues(withSellerDefaults(seller)), line.json, out);
    return 0;
}

int showOrSetClient(const CommandLine& line, std::ostream& out)
{
    const std::string& name = *line.bookArgument;
    // A client the book does not know yet is offered with its name as its billing name.
    const auto offered = [&](std::optional<ClientDetails> known) {
        return known ? *known : ClientDetails{.name = name, .billingName = name};
    };
    ClientDetails client;
    if (!line.detailAssignments.empty()) {
        // The same two passes as for the seller. The first pass starts from a fresh client, so a
        // bad field fails before the book is opened.
        client = offered(std::nullopt);
        applyAssignments(line, client, setClientField);
        const auto store = openSqliteBook(bookPathToChange(line), BookAccess::change);
        client = offered(store->client(name));
        applyAssignments(line, client, setClientField);
        store->saveClient(client);
    } else if (const auto path = bookPathToRead(line)) {
        client = offered(openSqliteBook(*path, BookAccess::read)->client(name));
    } else {
        client = offered(std::nullopt);
    }
    // "name" is listed first, and clientFieldValues is appended after it.
    std::vector<std::pair<std::string, std::string>> values{{"name", client.name}};
    for (auto& value : clientFieldValues(client))
        values.push_back(std::move(value));
    writeFieldValues(values, line.json, out);
    return 0;
}

int listInvoices(const CommandLine& line, std::ostream& out)
{
    const auto path = bookPathToRead(line);
    const std::vector<InvoiceSummary> invoices
        = path ? openSqliteBook(*path, BookAccess::read)->invoices() : std::vector<InvoiceSummary>();
    if (line.json) {
        JsonWriter json;
        json.beginArray();
        for (const InvoiceSummary& invoice : invoices) {
            json.beginObject();
            for (const auto& [key, value] :
                {std::pair{"kind", std::string(documentKindWord(invoice.kind))}, {"number", invoice.number},
                    {"client", invoice.client}, {"issueDate", invoice.issueDate}, {"currency", invoice.currency}}) {
                json.key(key);
                json.string(value);
            }
            json.key("totalCents");
            json.integer(invoice.totalCents);
            json.key("cancels");
            // An empty cancels or cancelledBy is written as null.
            json.optionalString(invoice.cancels.empty() ? std::nullopt : std::optional(invoice.cancels));
            json.key("cancelledBy");
            json.optionalString(invoice.cancelledBy.empty() ? std::nullopt : std::optional(invoice.cancelledBy));
            json.endObject();
        }
        json.endArray();
        out << json.takeLine();
        return 0;
    }
    if (invoices.empty())
        out << "No invoices issued yet.\n";
    for (const InvoiceSummary& invoice : invoices) {
        std::string note;
        // cancels is checked first, so a credit note never shows a cancelled-by note.
        if (!invoice.cancels.empty())
            note = "  credit note for " + invoice.cancels;
        else if (!invoice.cancelledBy.empty())
            note = "  cancelled by " + invoice.cancelledBy;
        out << invoice.number << "  " << invoice.issueDate << "  " << invoice.client << "  "
            << moneyText(invoice.totalCents, invoice.currency) << note << "\n";
    }
    return 0;
}

int cancelInvoice(const CommandLine& line, std::ostream& out)
{
    const auto path = bookPathToRead(line);
    if (!path)
        throw BookError("There is no book, so there is no invoice " + *line.bookArgument + " to cancel.");
    // Opened for change because cancelling records a credit note, dated by --date or today. The
    // note's cancels names the invoice it cancels.
    const IssuedInvoice note = openSqliteBook(*path, BookAccess::change)->cancel(*line.bookArgument, dateOrToday(line));
    out << "Cancelled " << note.cancels << " by credit note " << note.number << " ("
        << moneyText(note.totalCents, note.currency) << ").\n";
    return 0;
}

int checkBook(const CommandLine& line, std::ostream& out)
{
    const auto path = bookPathToRead(line);
    if (!path)
        throw BookError("There is no book to check.");
    const auto store = openSqliteBook(*path, BookAccess::read);
    // Each fault is printed and the exit code is 1. The contents are counted only for a book with
    // no faults.
    const std::vector<std::string> faults = store->check();
    for (const std::string& fault : faults)
        out << "Fault: " << fault << "\n";
    if (!faults.empty())
        return 1;
    const BookContents contents = store->contents();
    out << "The book is sound: " << contents.invoices.size() << " invoices and credit notes, "
        << contents.entries.size() << " billed entries.\n";
    return 0;
}

int exportBook(const CommandLine& line, std::ostream& out)
{
    const auto path = bookPathToRead(line);
    // With no book, the JSON of empty contents is written instead of failing.
    out << bookContentsJson(path ? openSqliteBook(*path, BookAccess::read)->contents() : BookContents{});
    return 0;
}

int importBook(const CommandLine& line, std::ostream& out)
{
    const std::filesystem::path file(*line.bookArgument);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The limit is 512 << 20, or 536,870,912 bytes.
    if (!error && size > maxImportBytes)
        throw BookError("The file " + file.string() + " is larger than 512 MB, so it is no export of a book.");
    std::ifstream stream(file, std::ios::binary);
    if (error || !stream)
        throw BookError("Could not read " + file.string() + ".");
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // The whole file is parsed before the book is opened, so if parsing throws, no book is opened
    // or made.
    const BookContents contents = bookContentsFromJson(text);
    openSqliteBook(bookPathToChange(line), BookAccess::change)->fill(contents);
    out << "Imported " << contents.invoices.size() << " invoices and credit notes and " << contents.entries.size()
        << " billed entries.\n";
    return 0;
}

// --pdf DIR and --xml DIR of invoice --issue: folders that exist.
void checkDocumentFolders(const CommandLine& line)
{
    // Each folder is checked only when it is given. An error from is_directory counts as not a
    // folder.
    for (const auto& [option, folder] : {std::pair{"--pdf", &line.pdfPath}, {"--xml", &line.xmlPath}}) {
        std::error_code error;
        if (*folder && !std::filesystem::is_directory(**folder, error))
            throw BookError(std::string(option) + " takes a folder that exists; " + **folder + " is none.");
    }
}

// Every invoice about to be issued can have its e-invoice, or nothing is issued.
void checkEInvoicesCanBeWritten(const std::vector<InvoiceToIssue>& prepared)
{
    std::string message;
    // The messages for every invoice that lacks fields are joined by newlines and thrown together,
    // so one run names every client at fault.
    for (const InvoiceToIssue& issue : prepared)
        if (const auto missing = missingEInvoiceFields(issue.invoice); !missing.empty())
            message += (message.empty() ? "" : "\n")
                + missingEInvoiceFieldsMessage(
                    "Nothing was issued: the e-invoice for \"" + issue.invoice.client.name + "\"", issue.invoice,
                    missing);
    if (!message.empty())
        throw BookError(message);
}

// The paths written for one invoice. An empty string means that document was not asked for.
struct WrittenDocuments {
    std::string pdf;
    std::string xml;
};

// The documents of one issued invoice into the folders of --pdf and --xml.
WrittenDocuments writeIssuedDocuments(
    const CommandLine& line, const std::filesystem::path& book, const IssuedInvoice& invoice)
{
    WrittenDocuments written;
    // The XML and the PDF share one stem made from the invoice number, each in its own folder.
    const std::string stem = documentFileStem(invoice.number);
    if (line.xmlPath) {
        const std::filesystem::path file = std::filesystem::path(*line.xmlPath) / (stem + ".xml");
        writeDocumentFile(file, eInvoiceXml(invoice), line.force);
        written.xml = file.string();
    }
    if (line.pdfPath) {
        const std::filesystem::path file = std::filesystem::path(*line.pdfPath) / (stem + ".pdf");
        // The PDF is made from the book at `book` by invoice number, not from `invoice`.
        writeInvoicePdf(book, invoice.number, file, line.force, !line.noAppendix);
        written.pdf = file.string();
    }
    return written;
}

int renderInvoice(const CommandLine& line, std::ostream& out)
{
    const std::string& number = *line.bookArgument;
    const auto path = bookPathToRead(line);
    if (!path)
        throw BookError("There is no book, so there is no invoice " + number + " to render.");
    const std::optional<IssuedInvoice> invoice = openSqliteBook(*path, BookAccess::read)->invoice(number);
    if (!invoice)
        throw BookError("The book has no invoice " + number + ".");
    // Both refusals come before either file is written.
    for (const auto* file : {&line.pdfPath, &line.xmlPath})
        if (*file)
            checkDocumentFileIsNew(**file, line.force);
    std::string xml;
    if (line.xmlPath) {
        // Missing e-invoice fields are refused, and the XML is built, before the PDF is written,
        // so a refusal leaves no file behind.
        const auto missing = missingEInvoiceFields(*invoice);
        if (!missing.empty())
            throw BookError(missingEInvoiceFieldsMessage("The e-invoice of " + number, *invoice, missing)
                + "\nAn issued invoice keeps the details it was issued with: fill them in, cancel it (tallyline "
                  "book cancel "
                + number + ") and issue it again.");
        xml = eInvoiceXml(*invoice);
    }
    if (line.pdfPath) {
        // Here --pdf and --xml name files, not the folders that issuing takes.
        writeInvoicePdf(*path, number, *line.pdfPath, line.force, !line.noAppendix);
        out << "Wrote " << *line.pdfPath << "\n";
    }
    if (line.xmlPath) {
        writeDocumentFile(*line.xmlPath, xml, line.force);
        out << "Wrote " << *line.xmlPath << "\n";
    }
    return 0;
}

// The import files of `invoices` for the target and path the line names, written; returns
// what was written.
std::vector<ImportFile> writeImportFiles(
    const CommandLine& line, const std::vector<IssuedInvoice>& invoices, const BookStore& store)
{
    // importTargetNamed is dereferenced unchecked, so the line must carry a known target and an
    // import path. The seller and clients come from the store.
    const std::vector<ImportFile> files = importFiles(*importTargetNamed(*line.importTarget), invoices,
        {.seller = store.seller(), .clients = store.clients()}, *line.importPath);
    for (const ImportFile& file : files)
        writeFile(file.path.string(), file.content);
    return files;
}

void writeImportFilesJson(JsonWriter& json, const std::vector<ImportFile>& files)
{
    json.beginArray();
    for (const ImportFile& file : files) {
        json.beginObject();
        json.key("path");
        json.string(file.path.string());
        json.key("invoices");
        json.integer(static_cast<std::int64_t>(file.invoices));
        json.endObject();
    }
    json.endArray();
}

// The issued invoices and credit notes of the period and clients asked for, in the order
// they were issued.
int exportInvoices(const CommandLine& line, std::ostream& out)
{
    const auto path = bookPathToRead(line);
    if (!path)
        throw BookError("There is no book, so there are no issued invoices to export.");
    const auto store = openSqliteBook(*path, BookAccess::read);
    // An open end of the period is passed as an empty string; the selection is also limited to the
    // --client names.
    const std::vector<IssuedInvoice> invoices = selectedInvoices(*store,
        {.from = line.time.period.from ? dayKey(*line.time.period.from) : std::string(),
            .to = line.time.period.to ? dayKey(*line.time.period.to) : std::string(),
            .clients = line.clients});
    const std::vector<ImportFile> files = writeImportFiles(line, invoices, *store);
    if (line.json) {
        JsonWriter json;
        json.beginObject();
        json.key("files");
        writeImportFilesJson(json, files);
        json.endObject();
        out << json.takeLine();
        return 0;
    }
    out << importFilesMessage(*importTargetNamed(*line.importTarget), files) << "\n";
    return 0;
}

} // namespace

std::shared_ptr<const BookRecords> commandLineBookRecords(const CommandLine& line)
{
    // Null when there is no book to read. Otherwise it is a copy of the book's records, shared
    // with the invoice rules.
    const auto path = bookPathToRead(line);
    if (!path)
        return nullptr;
    return std::make_shared<const BookRecords>(openSqliteBook(*path, BookAccess::read)->records());
}

int issueDrafts(const CommandLine& line, const LoadedTable& table, const InvoiceDrafts& drafts, const BookRecords& seen,
    std::ostream& out)
{
    const std::filesystem::path path = bookPathToChange(line);
    IssueInputs inputs{.issueDate = dateOrToday(line), .sourceFile = table.name()};
    std::error_code error;
    // A book that does not exist yet has no seller, so nothing would be issued: it is not
    // made just to refuse.
    std::unique_ptr<BookStore> store;
    // An existing book is opened now to read its seller and clients. A missing one leaves them
    // empty for prepareInvoices.
    if (std::filesystem::exists(path, error)) {
        store = openSqliteBook(path, BookAccess::change);
        inputs.seller = store->seller();
        inputs.clients = store->clients();
    }
    // The folders are checked before any book is made.
    checkDocumentFolders(line);
    std::vector<InvoiceToIssue> prepared;
    try {
        prepared = prepareInvoices(drafts, inputs);
    } catch (const MissingDetailsError& error) {
        throw BookError(std::string(error.what())
            + "\nFill them in with tallyline book seller --set FIELD=VALUE and tallyline book client NAME --set "
              "FIELD=VALUE.");
    }
    if (prepared.empty())
        throw BookError("There is nothing to issue: no client has billable time that is not invoiced yet.");
    if (line.xmlPath)
        checkEInvoicesCanBeWritten(prepared);
    // A book that did not exist is made only after preparing and the e-invoice check have passed.
    if (!store)
        store = openSqliteBook(path, BookAccess::change);
    if (line.importTarget) {
        // What the import file would refuse is refused before anything is issued; the
        // invoices have no numbers yet, so their clients stand in for them.
        std::vector<IssuedInvoice> unnumbered;
        for (const InvoiceToIssue& invoice : prepared) {
            unnumbered.push_back(invoice.invoice);
            unnumbered.back().number = "for " + invoice.invoice.client.name;
        }
        // The files this returns are not kept. The call is made only for what it throws, and the
        // clients stand in for the missing numbers.
        importFiles(*importTargetNamed(*line.importTarget), unnumbered,
            {.seller = store->seller(), .clients = store->clients()}, *line.importPath);
    }
    // From here on the invoices stand in the book, and each later failure leaves them issued.
    const std::vector<IssuedInvoice> issued = store->issue(prepared, seen);
    const std::vector<ImportFile> exported
        = line.importTarget ? writeImportFiles(line, issued, *store) : std::vector<ImportFile>();
    // The store is closed before the documents are written; writeInvoicePdf takes the book by its
    // path.
    store.reset();
    std::vector<WrittenDocuments> documents;
    for (const IssuedInvoice& invoice : issued) {
        try {
            documents.push_back(writeIssuedDocuments(line, path, invoice));
        } catch (const OutputFileError& error) {
            // The invoices stand in the book whatever became of their files.
            std::string numbers;
            for (const IssuedInvoice& each : issued)
                numbers += (numbers.empty() ? "" : ", ") + each.number;
            // The rethrown error lists every issued number, including those whose files were
            // already written, along with the command that writes them.
            throw OutputFileError(std::string(error.what()) + "\nIssued " + numbers
                + "; write their documents with tallyline book render NUMBER --pdf FILE --xml FILE.");
        }
    }
    if (line.json) {
        JsonWriter json;
        json.beginObject();
        json.key("issued");
        json.beginArray();
        for (const IssuedInvoice& invoice : issued) {
            json.beginObject();
            for (const auto& [key, value] : {std::pair{"number", &invoice.number}, {"client", &invoice.client.name},
                     {"issueDate", &invoice.issueDate}, {"dueDate", &invoice.dueDate},
                     {"currency", &invoice.currency}}) {
                json.key(key);
                json.string(*value);
            }
            json.key("total");
            json.string(centsText(invoice.totalCents));
            // The invoice's index in `issued` picks its documents, since `documents` was filled in
            // the same order.
            const WrittenDocuments& written = documents[static_cast<std::size_t>(&invoice - issued.data())];
            for (const auto& [key, file] : {std::pair{"pdf", &written.pdf}, {"xml", &written.xml}})
                if (!file->empty()) {
                    json.key(key);
                    json.string(*file);
                }
            json.endObject();
        }
        json.endArray();
        if (line.importTarget) {
            json.key("exported");
            writeImportFilesJson(json, exported);
        }
        json.endObject();
        out << json.takeLine();
        return 0;
    }
    // Each invoice line is followed by the files written for it.
    for (std::size_t i = 0; i < issued.size(); ++i) {
        out << "Issued " << issued[i].number << "  " << issued[i].client.name << "  "
            << moneyText(issued[i].totalCents, issued[i].currency) << "\n";
        for (const std::string* file : {&documents[i].pdf, &documents[i].xml})
            if (!file->empty())
                out << "  wrote " << *file << "\n";
    }
    if (line.importTarget)
        out << importFilesMessage(*importTargetNamed(*line.importTarget), exported) << "\n";
    return 0;
}

int runBookCommand(const CommandLine& line, std::ostream& out)
{
    // Each action returns its handler's exit code. The 2 after the switch is reached only for a
    // value outside the enumeration.
    switch (line.bookAction) {
    case BookAction::seller:
        return showOrSetSeller(line, out);
    case BookAction::client:
        return showOrSetClient(line, out);
    case BookAction::invoices:
        return listInvoices(line, out);
    case BookAction::cancel:
        return cancelInvoice(line, out);
    case BookAction::check:
        return checkBook(line, out);
    case BookAction::exportAll:
        return exportBook(line, out);
    case BookAction::importAll:
        return importBook(line, out);
    case BookAction::render:
        return renderInvoice(line, out);
    case BookAction::exportInvoices:
        return exportInvoices(line, out);
    }
    return 2;
}

} // namespace tallyline
