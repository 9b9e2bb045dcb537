/*
 * Validates and edits seller and client details through two tables of DetailField entries, each
 * pairing a field's command-line name with a member pointer and, for some, a text of what it
 * expects and a check. setField parses FIELD=VALUE, finds the field by name, runs its check on a
 * non-empty value and writes the member. fieldValues and the JSON conversion walk the same tables,
 * so a table's order is the order in which fields are listed and stored. Tax treatments are read
 * from and written as words such as standard:19 or exempt:REASON.
 */
#include "book/business_details.h"

#include "book/book_error.h"
#include "book/number_pattern.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tallyline {

namespace {

// True only for exactly `length` ASCII capitals; country, currency, and the IBAN and BIC prefixes
// use it.
bool isUpperLetters(std::string_view value, std::size_t length)
{
    return value.size() == length
        && std::all_of(value.begin(), value.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool acceptsCountry(std::string_view value)
{
    return isUpperLetters(value, 2);
}

bool acceptsCurrency(std::string_view value)
{
    return isUpperLetters(value, 3);
}

bool acceptsDays(std::string_view value)
{
    // Only plain decimal text from 0 to 365 passes: "30d" stops from_chars early and fails the end
    // check, while "-5" parses but falls below 0.
    int days = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), days);
    return error == std::errc() && end == value.data() + value.size() && days >= 0 && days <= 365;
}

// A rate in per cent: digits with at most one point and two decimals, from 0 to 100.
bool acceptsRate(std::string_view value)
{
    // For "7.75" the whole part is "7" and the fraction "75", which passes. "100.5" fails because
    // at 100 every decimal must be zero, ".5" because the whole part is empty, and "7." because a
    // point needs decimals.
    const std::size_t point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
    const auto digits = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 3 || !digits(whole) || !digits(fraction) || fraction.size() > 2
        || (point != std::string_view::npos && fraction.empty()))
        return false;
    int wholeValue = 0;
    // The result is not checked: whole holds one to three digits here, so it always parses.
    std::from_chars(whole.data(), whole.data() + whole.size(), wholeValue);
    return wholeValue < 100
        || (wholeValue == 100 && std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; }));
}

bool acceptsEmail(std::string_view value)
{
    // A loose shape check: exactly one @, neither first nor last, and no space anywhere, so "a@b"
    // passes.
    const std::size_t at = value.find('@');
    return at != std::string_view::npos && at > 0 && at + 1 < value.size() && value.find(' ') == std::string_view::npos
        && value.find('@', at + 1) == std::string_view::npos;
}

// An IBAN whose check digits hold (ISO 13616: the rearranged number modulo 97 is 1).
bool acceptsIban(std::string_view value)
{
    // Length from 15 to 34 with two capitals in front; every other character is checked in the
    // loop.
    if (value.size() < 15 || value.size() > 34 || !isUpperLetters(value.substr(0, 2), 2))
        return false;
    int remainder = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Indexing from i + 4 modulo the size reads the number with its first four characters
        // moved to the end, without copying it.
        const char c = value[(i + 4) % value.size()];
        // A letter stands for two digits, A as 10 up to Z as 35, hence the multiplication by 100;
        // taking the remainder at each step keeps the value small instead of building the long
        // number. Lowercase letters, spaces and any other character refuse the IBAN.
        if (c >= '0' && c <= '9')
            remainder = (remainder * 10 + (c - '0')) % 97;
        else if (c >= 'A' && c <= 'Z')
            remainder = (remainder * 100 + (c - 'A' + 10)) % 97;
        else
            return false;
    }
    return remainder == 1;
}

bool acceptsBic(std::string_view value)
{
    // Six capitals, then two or five characters that are capitals or digits.
    return (value.size() == 8 || value.size() == 11) && isUpperLetters(value.substr(0, 6), 6)
        && std::all_of(
            value.begin() + 6, value.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool acceptsPattern(std::string_view value)
{
    // Reuses the pattern parser: any problem it reports refuses the pattern.
    return !numberPatternProblem(value).has_value();
}

bool acceptsLanguage(std::string_view value)
{
    // The language field's expected text lists these codes separately and does not follow changes
    // to languageCodes.
    const auto languages = invoiceLanguages();
    return std::find(languages.begin(), languages.end(), value) != languages.end();
}

bool acceptsTax(std::string_view value)
{
    return taxTreatmentFromWord(value).has_value();
}

// "SCHEME:ID": the scheme of four digits (an ISO 6523 register) or "EM" for e-mail, then
// the identifier without spaces.
bool acceptsElectronicAddress(std::string_view value)
{
    // The space check starts at the colon, so only the identifier is searched for spaces and tabs,
    // and an empty identifier is refused. "0088:4000001000005" has the scheme "0088" and passes;
    // ":x" fails because an empty scheme is neither EM nor four digits.
    const std::size_t colon = value.find(':');
    if (colon == std::string_view::npos || colon + 1 == value.size()
        || value.find_first_of(" \t", colon) != std::string_view::npos)
        return false;
    const std::string_view scheme = value.substr(0, colon);
    return scheme == "EM" || (scheme.size() == 4 && std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return c >= '0' && c <= '9';
    }));
}

constexpr std::array<std::string_view, 3> profileWords = {"en16931", "peppol", "xrechnung"};

bool acceptsProfile(std::string_view value)
{
    return std::find(profileWords.begin(), profileWords.end(), value) != profileWords.end();
}

// The expected texts appear in the error messages of setField after "takes".
constexpr std::string_view addressExpected = "SCHEME:ID, such as 0088:4000001000005 or EM:name@example.com";

constexpr std::string_view countryExpected = "a country code of two capitals, such as DE";
constexpr std::string_view daysExpected = "a number of days from 0 to 365";

// This order is the order of listing, of the known fields named in errors, and of keys in stored
// JSON. Fields without a check take any text.
const std::array sellerFieldTable = {
    DetailField<SellerDetails>{"name", &SellerDetails::name},
    DetailField<SellerDetails>{"address", &SellerDetails::address},
    DetailField<SellerDetails>{"postcode", &SellerDetails::postcode},
    DetailField<SellerDetails>{"city", &SellerDetails::city},
    DetailField<SellerDetails>{"country", &SellerDetails::country, countryExpected, acceptsCountry},
    DetailField<SellerDetails>{"vat-id", &SellerDetails::vatId},
    DetailField<SellerDetails>{"tax-number", &SellerDetails::taxNumber},
    DetailField<SellerDetails>{"email", &SellerDetails::email, "an e-mail address", acceptsEmail},
    DetailField<SellerDetails>{"phone", &SellerDetails::phone},
    DetailField<SellerDetails>{"iban", &SellerDetails::iban, "an IBAN in capitals without spaces", acceptsIban},
    DetailField<SellerDetails>{"bic", &SellerDetails::bic, "a BIC of 8 or 11 characters", acceptsBic},
    DetailField<SellerDetails>{"payment-days", &SellerDetails::paymentDays, daysExpected, acceptsDays},
    DetailField<SellerDetails>{"number-pattern", &SellerDetails::numberPattern,
        "a pattern with one {SEQ:n} and any of {YYYY}, {YY}, {MM} and {CLIENT}", acceptsPattern},
    DetailField<SellerDetails>{
        "vat-rate", &SellerDetails::vatRate, "a rate in per cent such as 19 or 7.7", acceptsRate},
    DetailField<SellerDetails>{"note", &SellerDetails::note},
    DetailField<SellerDetails>{
        "electronic-address", &SellerDetails::electronicAddress, addressExpected, acceptsElectronicAddress},
    DetailField<SellerDetails>{"income-account", &SellerDetails::incomeAccount},
    DetailField<SellerDetails>{"receivable-account", &SellerDetails::receivableAccount},
    DetailField<SellerDetails>{"tax-name", &SellerDetails::taxName},
    DetailField<SellerDetails>{"item-name", &SellerDetails::itemName},
    DetailField<SellerDetails>{"customer-number", &SellerDetails::customerNumber},
};

// The client's name is not among these fields, so --set cannot change it; the JSON code stores it
// apart.
const std::array clientFieldTable = {
    DetailField<ClientDetails>{"billing-name", &ClientDetails::billingName},
    DetailField<ClientDetails>{"address", &ClientDetails::address},
    DetailField<ClientDetails>{"postcode", &ClientDetails::postcode},
    DetailField<ClientDetails>{"city", &ClientDetails::city},
    DetailField<ClientDetails>{"country", &ClientDetails::country, countryExpected, acceptsCountry},
    DetailField<ClientDetails>{"vat-id", &ClientDetails::vatId},
    DetailField<ClientDetails>{"buyer-reference", &ClientDetails::buyerReference},
    DetailField<ClientDetails>{"email", &ClientDetails::email, "an e-mail address", acceptsEmail},
    DetailField<ClientDetails>{"language", &ClientDetails::language,
        "one of ar, bn, de, en, es, fr, hi, id, ja, ko, pt, ru, sw, tr, ur, vi, zh", acceptsLanguage},
    DetailField<ClientDetails>{
        "currency", &ClientDetails::currency, "a currency code of three capitals, such as EUR", acceptsCurrency},
    DetailField<ClientDetails>{
        "tax", &ClientDetails::tax, "standard:RATE, reverse-charge, exempt:REASON or outside-scope", acceptsTax},
    DetailField<ClientDetails>{"payment-days", &ClientDetails::paymentDays, daysExpected, acceptsDays},
    DetailField<ClientDetails>{
        "e-invoice-profile", &ClientDetails::eInvoiceProfile, "en16931, peppol or xrechnung", acceptsProfile},
    DetailField<ClientDetails>{
        "electronic-address", &ClientDetails::electronicAddress, addressExpected, acceptsElectronicAddress},
    DetailField<ClientDetails>{"income-account", &ClientDetails::incomeAccount},
    DetailField<ClientDetails>{"receivable-account", &ClientDetails::receivableAccount},
    DetailField<ClientDetails>{"tax-name", &ClientDetails::taxName},
    DetailField<ClientDetails>{"item-name", &ClientDetails::itemName},
    DetailField<ClientDetails>{"customer-number", &ClientDetails::customerNumber},
};

// invoiceLanguages hands out this array as a span, and acceptsLanguage looks values up in it.
constexpr std::array<std::string_view, 17> languageCodes
    = {"ar", "bn", "de", "en", "es", "fr", "hi", "id", "ja", "ko", "pt", "ru", "sw", "tr", "ur", "vi", "zh"};

template <typename Details>
void setField(
    std::span<const DetailField<Details>> fields, std::string_view kind, Details& details, std::string_view assignment)
{
    // The first '=' splits name from value, so a value may hold more '=' signs: "note=a=b" sets
    // note to "a=b". A missing '=' or an empty name is a usage error.
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw DetailFieldError("--set takes FIELD=VALUE, not \"" + std::string(assignment) + "\".");
    const std::string_view name = assignment.substr(0, equals);
    const std::string_view value = assignment.substr(equals + 1);
    const auto field
        = std::find_if(fields.begin(), fields.end(), [&](const DetailField<Details>& f) { return f.name == name; });
    // The message lists every field name in table order, separated by commas.
    if (field == fields.end()) {
        std::string known;
        for (const DetailField<Details>& f : fields)
            known += (known.empty() ? "" : ", ") + std::string(f.name);
        throw DetailFieldError(
            "The " + std::string(kind) + " has no field \"" + std::string(name) + "\"; its fields are " + known + ".");
    }
    // An empty value skips the check, so any field can be cleared. The member is written only
    // after every check, so a refused assignment leaves the details unchanged.
    if (!value.empty() && field->accepts && !field->accepts(value))
        throw DetailFieldError("The " + std::string(kind) + " field " + std::string(name) + " takes "
            + std::string(field->expected) + ", not \"" + std::string(value) + "\".");
    details.*(field->member) = std::string(value);
}

template <typename Details>
std::vector<std::pair<std::string, std::string>> fieldValues(
    std::span<const DetailField<Details>> fields, const Details& details)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (const DetailField<Details>& field : fields)
        values.emplace_back(std::string(field.name), details.*(field.member));
    return values;
}

} // namespace

std::optional<TaxTreatment> taxTreatmentFromWord(std::string_view text)
{
    if (text == "reverse-charge")
        return TaxTreatment{.kind = TaxKind::reverseCharge};
    if (text == "outside-scope")
        return TaxTreatment{.kind = TaxKind::outsideScope};
    // The rate after "standard:" must pass acceptsRate and must not be exactly "0"; "exempt:"
    // needs a non-empty reason, which may be any text.
    if (text.starts_with("standard:") && acceptsRate(text.substr(9)) && text.substr(9) != "0")
        return TaxTreatment{.kind = TaxKind::standard, .rate = std::string(text.substr(9))};
    if (text.starts_with("exempt:") && text.size() > 7)
        return TaxTreatment{.kind = TaxKind::exempt, .reason = std::string(text.substr(7))};
    return std::nullopt;
}

std::string taxTreatmentWord(const TaxTreatment& tax)
{
    // Gives back the word taxTreatmentFromWord read, so "standard:19" round-trips to the same
    // word.
    switch (tax.kind) {
    case TaxKind::standard:
        return "standard:" + tax.rate;
    case TaxKind::reverseCharge:
        return "reverse-charge";
    case TaxKind::exempt:
        return "exempt:" + tax.reason;
    case TaxKind::outsideScope:
        return "outside-scope";
    }
    // Reached only for a kind outside the named enumerators.
    return {};
}

std::span<const DetailField<SellerDetails>> sellerFields()
{
    return sellerFieldTable;
}

std::span<const DetailField<ClientDetails>> clientFields()
{
    return clientFieldTable;
}

SellerDetails withSellerDefaults(SellerDetails seller)
{
    // Fills only an empty payment-days or number-pattern value; anything already set is kept as it
    // is.
    if (seller.paymentDays.empty())
        seller.paymentDays = "30";
    if (seller.numberPattern.empty())
        seller.numberPattern = std::string(defaultNumberPattern);
    return seller;
}

void setSellerField(SellerDetails& seller, std::string_view assignment)
{
    // Throws DetailFieldError for a refused assignment, with the word "seller" in its message.
    setField(sellerFields(), "seller", seller, assignment);
}

void setClientField(ClientDetails& client, std::string_view assignment)
{
    setField(clientFields(), "client", client, assignment);
}

std::vector<std::pair<std::string, std::string>> sellerFieldValues(const SellerDetails& seller)
{
    // Name and value pairs in table order, empty values included.
    return fieldValues(sellerFields(), seller);
}

std::vector<std::pair<std::string, std::string>> clientFieldValues(const ClientDetails& client)
{
    return fieldValues(clientFields(), client);
}

std::span<const std::string_view> invoiceLanguages()
{
    return languageCodes;
}

} // namespace tallyline
