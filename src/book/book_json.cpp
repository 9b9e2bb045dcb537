/*
 * Converts the billing book and its invoices to and from JSON with nlohmann's ordered_json, which
 * keeps keys in the order they are inserted. Seller and client details go through the field tables
 * of business_details, so each detail's key is its table name. Readers use at() for required keys,
 * so a missing key or a wrong type raises a library exception, which parsed() turns into a
 * BookError naming what the text was meant to be. A whole book carries a format word and a
 * version, checked before anything else is read.
 */
#include "book/book_json.h"

#include "book/book_error.h"

#include <nlohmann/json.hpp>

namespace tallyline {

namespace {

using Json = nlohmann::ordered_json;

// The marker and version bookContentsFromJson checks: a stored version above this one is refused,
// while lower or equal versions are read.
constexpr std::string_view bookFormat = "tallyline-book";
constexpr int bookFormatVersion = 1;

template <typename Details>
Json detailsJson(std::span<const DetailField<Details>> fields, const Details& details)
{
    Json out = Json::object();
    for (const DetailField<Details>& field : fields)
        out[std::string(field.name)] = details.*(field.member);
    return out;
}

template <typename Details>
Details detailsFrom(std::span<const DetailField<Details>> fields, const Json& json)
{
    Details details;
    for (const DetailField<Details>& field : fields)
        details.*(field.member) = json.value(std::string(field.name), std::string());
    return details;
}

Json clientJson(const ClientDetails& client)
{
    // The name goes first and the detail fields are copied in beside it; "name" is not among the
    // client fields, so nothing is overwritten.
    Json out = Json::object();
    out["name"] = client.name;
    const Json fields = detailsJson(clientFields(), client);
    for (const auto& [key, value] : fields.items())
        out[key] = value;
    return out;
}

ClientDetails clientFrom(const Json& json)
{
    ClientDetails client = detailsFrom(clientFields(), json);
    // The name, unlike the details, is required: without it at() throws.
    client.name = json.at("name").get<std::string>();
    return client;
}

Json invoiceObject(const IssuedInvoice& invoice)
{
    Json out = Json::object();
    // The kind is stored as its word; invoiceFrom maps it back.
    out["kind"] = std::string(documentKindWord(invoice.kind));
    out["number"] = invoice.number;
    out["issueDate"] = invoice.issueDate;
    out["dueDate"] = invoice.dueDate;
    out["periodStart"] = invoice.periodStart;
    out["periodEnd"] = invoice.periodEnd;
    out["currency"] = invoice.currency;
    out["cancels"] = invoice.cancels;
    out["seller"] = detailsJson(sellerFields(), invoice.seller);
    out["client"] = clientJson(invoice.client);
    Json lines = Json::array();
    // Quantities in hundredths and unit prices in ten-thousandths stay integers, so they
    // round-trip exactly: a quantity of 1.5 is stored as 150.
    for (const IssuedLine& line : invoice.lines)
        lines.push_back({{"text", line.text}, {"quantityHundredths", line.quantityHundredths}, {"unit", line.unit},
            {"unitPriceTenThousandths", line.unitPriceTenThousandths}, {"amountCents", line.amountCents}});
    out["lines"] = std::move(lines);
    Json vat = Json::array();
    for (const VatLine& line : invoice.vat)
        vat.push_back({{"category", line.category}, {"rate", line.rate}, {"taxableCents", line.taxableCents},
            {"taxCents", line.taxCents}, {"exemptionReason", line.exemptionReason}});
    out["vat"] = std::move(vat);
    out["netCents"] = invoice.netCents;
    out["taxCents"] = invoice.taxCents;
    out["totalCents"] = invoice.totalCents;
    return out;
}

IssuedInvoice invoiceFrom(const Json& json)
{
    IssuedInvoice invoice;
    // Any kind word other than the credit note's, an unknown one included, reads as an invoice.
    invoice.kind = json.at("kind").get<std::string>() == documentKindWord(DocumentKind::creditNote)
        ? DocumentKind::creditNote
        : DocumentKind::invoice;
    invoice.number = json.at("number").get<std::string>();
    invoice.issueDate = json.at("issueDate").get<std::string>();
    invoice.dueDate = json.at("dueDate").get<std::string>();
    invoice.periodStart = json.at("periodStart").get<std::string>();
    invoice.periodEnd = json.at("periodEnd").get<std::string>();
    invoice.currency = json.at("currency").get<std::string>();
    invoice.cancels = json.at("cancels").get<std::string>();
    invoice.seller = detailsFrom(sellerFields(), json.at("seller"));
    invoice.client = clientFrom(json.at("client"));
    // Lines and VAT lines are read back in stored order, and every key of each is required.
    for (const Json& line : json.at("lines"))
        invoice.lines.push_back({.text = line.at("text").get<std::string>(),
            .quantityHundredths = line.at("quantityHundredths").get<std::int64_t>(),
            .unit = line.at("unit").get<std::string>(),
            .unitPriceTenThousandths = line.at("unitPriceTenThousandths").get<std::int64_t>(),
            .amountCents = line.at("amountCents").get<std::int64_t>()});
    for (const Json& line : json.at("vat"))
        invoice.vat.push_back({.category = line.at("category").get<std::string>(),
            .rate = line.at("rate").get<std::string>(),
            .taxableCents = line.at("taxableCents").get<std::int64_t>(),
            .taxCents = line.at("taxCents").get<std::int64_t>(),
            .exemptionReason = line.at("exemptionReason").get<std::string>()});
    invoice.netCents = json.at("netCents").get<std::int64_t>();
    invoice.taxCents = json.at("taxCents").get<std::int64_t>();
    invoice.totalCents = json.at("totalCents").get<std::int64_t>();
    return invoice;
}

Json entryJson(const BilledEntry& entry)
{
    // Hours are written as JSON floating-point numbers while amounts and rows are integers;
    // entryFrom reads each key back with the same type.
    return {{"keyVersion", entry.keyVersion}, {"contentKey", entry.contentKey}, {"anchorKey", entry.anchorKey},
        {"client", entry.client}, {"invoiceNumber", entry.invoiceNumber}, {"entryDate", entry.entryDate},
        {"person", entry.person}, {"actualHours", entry.actualHours}, {"billedHours", entry.billedHours},
        {"amountCents", entry.amountCents}, {"sourceFile", entry.sourceFile}, {"sourceRow", entry.sourceRow}};
}

BilledEntry entryFrom(const Json& json)
{
    return {.keyVersion = json.at("keyVersion").get<int>(),
        .contentKey = json.at("contentKey").get<std::string>(),
        .anchorKey = json.at("anchorKey").get<std::string>(),
        .client = json.at("client").get<std::string>(),
        .invoiceNumber = json.at("invoiceNumber").get<std::string>(),
        .entryDate = json.at("entryDate").get<std::string>(),
        .person = json.at("person").get<std::string>(),
        .actualHours = json.at("actualHours").get<double>(),
        .billedHours = json.at("billedHours").get<double>(),
        .amountCents = json.at("amountCents").get<std::int64_t>(),
        .sourceFile = json.at("sourceFile").get<std::string>(),
        .sourceRow = json.at("sourceRow").get<std::int64_t>()};
}

template <typename Result, typename Read>
Result parsed(const std::string& text, std::string_view what, Read read)
{
    // Catches every nlohmann exception, from the parse itself and from the reader's at() and get()
    // calls, and rethrows it as BookError with the library's message appended. Other exceptions,
    // such as the BookErrors thrown inside read, pass through unchanged.
    try {
        return read(Json::parse(text));
    } catch (const Json::exception& error) {
        throw BookError("This is not " + std::string(what) + ": " + error.what());
    }
}

} // namespace

std::string invoiceJson(const IssuedInvoice& invoice)
{
    // Compact, single-line text with no indentation.
    return invoiceObject(invoice).dump();
}

IssuedInvoice invoiceFromJson(const std::string& text)
{
    return parsed<IssuedInvoice>(text, "a stored invoice", [](const Json& json) { return invoiceFrom(json); });
}

std::string bookContentsJson(const BookContents& contents)
{
    Json out = Json::object();
    // Format and version are written first; each stored invoice is the invoice object with its
    // sequence key and number added at the same level.
    out["format"] = std::string(bookFormat);
    out["version"] = bookFormatVersion;
    out["seller"] = detailsJson(sellerFields(), contents.seller);
    out["clients"] = Json::array();
    for (const ClientDetails& client : contents.clients)
        out["clients"].push_back(clientJson(client));
    out["sequences"] = Json::array();
    for (const NumberSequence& sequence : contents.sequences)
        out["sequences"].push_back({{"key", sequence.key}, {"last", sequence.last}});
    out["invoices"] = Json::array();
    for (const StoredInvoice& stored : contents.invoices) {
        Json invoice = invoiceObject(stored.invoice);
        invoice["sequenceKey"] = stored.sequenceKey;
        invoice["sequenceNumber"] = stored.sequenceNumber;
        out["invoices"].push_back(std::move(invoice));
    }
    out["entries"] = Json::array();
    for (const BilledEntry& entry : contents.entries)
        out["entries"].push_back(entryJson(entry));
    // Two-space indentation and a closing newline give one fixed text per book.
    return out.dump(2) + "\n";
}

BookContents bookContentsFromJson(const std::string& text)
{
    return parsed<BookContents>(text, "an export of a Tallyline book", [](const Json& json) {
        // A missing format key reads as empty and fails with the same message as a wrong one.
        if (json.value("format", std::string()) != bookFormat)
            throw BookError("This is not an export of a Tallyline book: its \"format\" is not \"tallyline-book\".");
        // Only newer versions are refused; a missing version throws from at() and becomes a
        // BookError through parsed.
        if (json.at("version").get<int>() > bookFormatVersion)
            throw BookError("This export was written by a newer version of Tallyline (format "
                + std::to_string(json.at("version").get<int>()) + "); this version reads up to format "
                + std::to_string(bookFormatVersion) + ".");
        BookContents contents;
        contents.seller = detailsFrom(sellerFields(), json.at("seller"));
        for (const Json& client : json.at("clients"))
            contents.clients.push_back(clientFrom(client));
        for (const Json& sequence : json.at("sequences"))
            contents.sequences.push_back(
                {.key = sequence.at("key").get<std::string>(), .last = sequence.at("last").get<std::int64_t>()});
        for (const Json& invoice : json.at("invoices"))
            contents.invoices.push_back({.invoice = invoiceFrom(invoice),
                .sequenceKey = invoice.at("sequenceKey").get<std::string>(),
                .sequenceNumber = invoice.at("sequenceNumber").get<std::int64_t>()});
        for (const Json& entry : json.at("entries"))
            contents.entries.push_back(entryFrom(entry));
        return contents;
    });
}

} // namespace tallyline
