/*
 * Builds the invoices that a batch of drafts asks for, all of them or none. prepareInvoices first
 * checks the seller's details and every draft's client details, and it throws one error that lists
 * every gap. Only after that check does it index the drafted entries by row number. Then, for each
 * draft, it copies the defaulted seller and the client, converts each line with issuedLineOf, and
 * records the entries that the line's rows name. setVatAndTotals then sums those lines and taxes
 * them by the treatment that treatmentOf picks, the client's own or the seller's rate.
 */
#include "book/invoice_issuing.h"

#include "analysis/start_end_times.h"
#include "book/book_error.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

namespace tallyline {

namespace {

// A rate in per cent as hundredths of a per cent: "7.7" is 770.
std::int64_t rateHundredths(const std::string& rate)
{
    // Digits past the second after the point are dropped by the resize, and a single digit is
    // padded: "7.7" is 700 + 70, and "19" is 1900 with no fraction.
    const std::size_t point = rate.find('.');
    std::int64_t value = std::stoll(rate.substr(0, point)) * 100;
    if (point != std::string::npos) {
        std::string fraction = rate.substr(point + 1);
        fraction.resize(2, '0');
        value += std::stoll(fraction);
    }
    return value;
}

// Rounds half away from zero by adding half the divisor to the magnitude: 23455500 / 10000 gives
// 2346, and -23455500 gives -2346.
std::int64_t roundedDivision(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Matches the client by exact name; where two clients share a name, the first one wins, and
// nullptr means the book does not know the client.
const ClientDetails* knownClient(const std::vector<ClientDetails>& clients, const std::string& name)
{
    const auto found
        = std::find_if(clients.begin(), clients.end(), [&](const ClientDetails& c) { return c.name == name; });
    return found == clients.end() ? nullptr : &*found;
}

// The treatment that applies: the client's own, else the seller's standard rate.
std::optional<TaxTreatment> treatmentOf(const ClientDetails& client, const SellerDetails& seller)
{
    // A client word for which taxTreatmentFromWord gives no treatment yields nullopt, as does a
    // seller without a rate, and missingClientDetails reports both cases as missing.
    if (!client.tax.empty())
        return taxTreatmentFromWord(client.tax);
    if (seller.vatRate.empty())
        return std::nullopt;
    // A seller rate of zero, written "0" or "0.0", makes the invoice outside the scope rather than
    // standard at 0%.
    if (rateHundredths(seller.vatRate) == 0)
        return TaxTreatment{.kind = TaxKind::outsideScope};
    return TaxTreatment{.kind = TaxKind::standard, .rate = seller.vatRate};
}

std::vector<std::string> missingSellerDetails(const SellerDetails& seller)
{
    std::vector<std::string> missing;
    // Only these four seller fields are required; the postcode, the VAT ID and the rest may be
    // empty.
    for (const auto& [value, words] : {std::pair{&seller.name, "name"}, {&seller.address, "address"},
             {&seller.city, "city"}, {&seller.country, "country"}}) {
        if (value->empty())
            missing.emplace_back(words);
    }
    return missing;
}

std::vector<std::string> missingClientDetails(
    const ClientDetails& client, const SellerDetails& seller, const InvoiceDraft& draft)
{
    std::vector<std::string> missing;
    if (client.billingName.empty())
        missing.emplace_back("billing-name");
    // The draft's currency overrides the client's, so the currency is missing only when both are
    // empty; prepareInvoices picks it in the same order.
    if (draft.currency.empty() && client.currency.empty())
        missing.emplace_back("currency");
    const std::optional<TaxTreatment> tax = treatmentOf(client, seller);
    // Of all the treatments, only reverse charge also demands the client's VAT ID.
    if (!tax)
        missing.emplace_back("tax (or the seller's vat-rate)");
    else if (tax->kind == TaxKind::reverseCharge && client.vatId.empty())
        missing.emplace_back("vat-id, which reverse charge requires");
    return missing;
}

std::string joinedWords(const std::vector<std::string>& words)
{
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : ", ") + word;
    return out;
}

std::string paymentDaysOf(const ClientDetails& client, const SellerDetails& seller)
{
    // Falls back to the seller's days, or to the default of 30 from withSellerDefaults when the
    // seller has none either.
    return !client.paymentDays.empty() ? client.paymentDays : withSellerDefaults(seller).paymentDays;
}

IssuedLine issuedLineOf(const InvoiceLine& line)
{
    // A line billed as an amount becomes one piece (100 hundredths) at its own amount: 250.00,
    // that is 25000 cents, becomes a unit price of 2500000 ten-thousandths, since a cent is 100 of
    // them.
    if (line.fromAmount)
        return {.text = line.text,
            .quantityHundredths = 100,
            .unit = std::string(unitPieces),
            .unitPriceTenThousandths = line.amountCents * 100,
            .amountCents = line.amountCents};
    // A time line keeps its hours and takes the rate rounded to ten-thousandths, so a rate of 85.5
    // becomes 855000; the amount is the draft's and is not recomputed here.
    return {.text = line.text,
        .quantityHundredths = line.quantityHundredths,
        .unit = std::string(unitHours),
        .unitPriceTenThousandths = std::llround(line.rate * 10000),
        .amountCents = line.amountCents};
}

} // namespace

// Adds the days to a plain day count and converts back, so month ends and leap years need no
// special case: the last day of January plus 30 days is 1 March in a leap year and 2 March
// otherwise.
CalendarDate daysAfter(const CalendarDate& date, int days)
{
    // Civil from days (Howard Hinnant's algorithm), inverse of daysSinceEpoch.
    std::int64_t z = daysSinceEpoch(date) + days + 719468;
    // The count is shifted so that each year starts on 1 March, which puts any leap day last; an
    // era is 400 years of 146097 days, and the subtraction for negative z makes the division round
    // down, not toward zero.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months are counted from March, so mp 10 and 11 are January and February, which belong to the
    // next calendar year; the year line adds that one.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {.year = year, .month = month, .day = day};
}

void setVatAndTotals(IssuedInvoice& invoice, const TaxTreatment& tax)
{
    invoice.netCents = 0;
    for (const IssuedLine& line : invoice.lines)
        invoice.netCents += line.amountCents;
    // Every invoice gets exactly one VAT line covering the whole net amount; its tax starts at
    // zero with rate "0" and category "S", and only the standard case sets a rate and a tax.
    VatLine vat{.category = "S", .rate = "0", .taxableCents = invoice.netCents};
    switch (tax.kind) {
    case TaxKind::standard:
        vat.rate = tax.rate;
        // Tax is rounded once on the net total, not per line: 12345 cents at "19" is 12345 × 1900
        // = 23455500, divided by 10000 and rounded to 2346 cents.
        vat.taxCents = roundedDivision(invoice.netCents * rateHundredths(tax.rate), 10000);
        break;
    case TaxKind::reverseCharge:
        vat.category = "AE";
        break;
    case TaxKind::exempt:
        vat.category = "E";
        vat.exemptionReason = tax.reason;
        break;
    case TaxKind::outsideScope:
        vat.category = "O";
        break;
    }
    invoice.taxCents = vat.taxCents;
    invoice.totalCents = invoice.netCents + invoice.taxCents;
    // Replaces any VAT lines the invoice had, so calling this again after the lines change gives
    // fresh totals.
    invoice.vat = {vat};
}

std::vector<InvoiceToIssue> prepareInvoices(const InvoiceDrafts& drafts, const IssueInputs& inputs)
{
    // 1. Every missing detail, the seller's first, then per client.
    std::string missing;
    // All the gaps are gathered before throwing, so one run reports every client's missing
    // details, and nothing is prepared while any detail is missing.
    if (const auto seller = missingSellerDetails(inputs.seller); !seller.empty())
        missing += "\n  seller: " + joinedWords(seller);
    for (const InvoiceDraft& draft : drafts.drafts) {
        const ClientDetails* known = knownClient(inputs.clients, draft.client);
        // An unknown client is checked as a client with only its name, which always lacks a
        // billing name, so any draft for an unknown client makes the call throw.
        const ClientDetails client = known ? *known : ClientDetails{.name = draft.client};
        if (const auto words = missingClientDetails(client, inputs.seller, draft); !words.empty())
            missing += "\n  client \"" + draft.client + "\": " + joinedWords(words);
    }
    if (!missing.empty())
        throw MissingDetailsError("Nothing was issued: these details are missing." + missing);

    // 2. The entries by row, for the records of each draft.
    std::map<std::int64_t, const DraftedEntry*> entryOfRow;
    for (const DraftedEntry& entry : drafts.entries)
        entryOfRow.emplace(entry.rowNumber, &entry);

    // 3. One invoice per draft.
    const SellerDetails seller = withSellerDefaults(inputs.seller);
    std::vector<InvoiceToIssue> invoices;
    for (const InvoiceDraft& draft : drafts.drafts) {
        // Step 1 threw for any client the book does not know, so the lookup finds one here.
        const ClientDetails client = *knownClient(inputs.clients, draft.client);
        // Issuing remembers every entry on a line, so the drafts must have listed them.
        assert(!drafts.entries.empty() || draft.lines.empty());
        InvoiceToIssue issue;
        IssuedInvoice& invoice = issue.invoice;
        invoice.issueDate = dayKey(inputs.issueDate);
        // stoi reads the payment days as a whole number of days, counted from the issue date.
        invoice.dueDate = dayKey(daysAfter(inputs.issueDate, std::stoi(paymentDaysOf(client, seller))));
        invoice.periodStart = draft.periodStart;
        invoice.periodEnd = draft.periodEnd;
        invoice.currency = draft.currency.empty() ? client.currency : draft.currency;
        invoice.seller = seller;
        invoice.client = client;
        for (const InvoiceLine& line : draft.lines) {
            invoice.lines.push_back(issuedLineOf(line));
            for (const std::int64_t row : line.rows) {
                const auto found = entryOfRow.find(row);
                // A row for which the drafts list no entry is left out of the records; the line
                // itself is still kept.
                if (found == entryOfRow.end())
                    continue;
                const DraftedEntry& entry = *found->second;
                // invoiceNumber is left empty here; the book gives the number in the transaction
                // that stores the invoice.
                issue.entries.push_back({.keyVersion = entryKeyVersion,
                    .contentKey = entry.keys.content,
                    .anchorKey = entry.keys.anchor,
                    .client = draft.client,
                    .entryDate = entry.day ? dayKey(*entry.day) : std::string(),
                    .person = entry.person,
                    .actualHours = entry.hours,
                    .billedHours = entry.billedHours,
                    .amountCents = std::llround(entry.value * 100),
                    .sourceFile = inputs.sourceFile,
                    .sourceRow = entry.rowNumber});
            }
        }
        // Step 1 threw whenever treatmentOf found no treatment for this client, so the dereference
        // has a value here.
        setVatAndTotals(invoice, *treatmentOf(client, seller));
        invoices.push_back(std::move(issue));
    }
    return invoices;
}

} // namespace tallyline
