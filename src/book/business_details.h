#pragma once

// Who invoices whom: the seller's details and each client's, as the book keeps them and
// an issued invoice copies them. Every value is kept as the user typed it, once it has
// passed its field's check.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallyline {

struct SellerDetails {
    std::string name;
    std::string address;
    std::string postcode;
    std::string city;
    // ISO 3166 alpha-2, in capitals.
    std::string country;
    std::string vatId;
    std::string taxNumber;
    std::string email;
    std::string phone;
    std::string iban;
    std::string bic;
    std::string paymentDays;
    std::string numberPattern;
    // Per cent, for clients without a tax treatment of their own.
    std::string vatRate;
    // Printed on every invoice.
    std::string note;
    // Where e-invoices reach the seller: "SCHEME:ID", such as "0088:4000001000005" or
    // "EM:anna@example.com".
    std::string electronicAddress;
    // What accounting and invoicing tools need to import the invoices: the income account,
    // the receivable account of the journals, the tax rate's name, the item or product
    // name, and the customer number. The seller's are the defaults each client may override.
    std::string incomeAccount;
    std::string receivableAccount;
    std::string taxName;
    std::string itemName;
    std::string customerNumber;
    bool operator==(const SellerDetails&) const = default;
};

// How a client's invoices are taxed.
enum class TaxKind { standard, reverseCharge, exempt, outsideScope };

struct TaxTreatment {
    TaxKind kind = TaxKind::standard;
    // Standard: the rate in per cent as written ("19", "7.7").
    std::string rate;
    // Exempt: the reason the invoice must state.
    std::string reason;
    bool operator==(const TaxTreatment&) const = default;
};

// "standard:19", "reverse-charge", "exempt:Small business, section 19 UStG", "outside-scope".
std::optional<TaxTreatment> taxTreatmentFromWord(std::string_view text);
std::string taxTreatmentWord(const TaxTreatment& tax);

struct ClientDetails {
    // The client's name as the export writes it, which finds it.
    std::string name;
    std::string billingName;
    std::string address;
    std::string postcode;
    std::string city;
    std::string country;
    std::string vatId;
    std::string buyerReference;
    std::string email;
    // One of the program's 17 language codes.
    std::string language;
    // ISO 4217, in capitals.
    std::string currency;
    // Empty: the seller's VAT rate applies.
    std::string tax;
    std::string paymentDays;
    // Which rules the client's e-invoices follow: "en16931" (the default), "peppol" or
    // "xrechnung".
    std::string eInvoiceProfile;
    // Where e-invoices reach the client, as the seller's.
    std::string electronicAddress;
    // Overrides of the seller's accounting fields; empty: the seller's applies.
    std::string incomeAccount;
    std::string receivableAccount;
    std::string taxName;
    std::string itemName;
    std::string customerNumber;
    bool operator==(const ClientDetails&) const = default;
};

// One field of a kind of details: its name on the command line and in the book, where its
// value lives, and its check.
template <typename Details>
struct DetailField {
    std::string_view name;
    std::string Details::*member;
    // What a valid value looks like, for the message that refuses one; empty where any
    // text goes.
    std::string_view expected = {};
    bool (*accepts)(std::string_view value) = nullptr;
};

std::span<const DetailField<SellerDetails>> sellerFields();
std::span<const DetailField<ClientDetails>> clientFields();

// The seller's values for fields the user has not set: 30 payment days and the
// number pattern "{YYYY}-{SEQ:3}".
SellerDetails withSellerDefaults(SellerDetails seller);

// Sets "FIELD=VALUE" (an empty value clears the field). Throws DetailFieldError naming the
// field, or the value and what the field takes.
void setSellerField(SellerDetails& seller, std::string_view assignment);
void setClientField(ClientDetails& client, std::string_view assignment);

// Each field with its value, in the order of the field table, for showing.
std::vector<std::pair<std::string, std::string>> sellerFieldValues(const SellerDetails& seller);
std::vector<std::pair<std::string, std::string>> clientFieldValues(const ClientDetails& client);

// The languages an invoice can be written in.
std::span<const std::string_view> invoiceLanguages();

} // namespace tallyline
