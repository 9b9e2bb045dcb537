#include "documents/payment_code.h"

namespace tallyline {

namespace {

// At most `limit` characters (code points) of the UTF-8 text, cut where a character begins.
std::string cutToCharacters(const std::string& text, std::size_t limit)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (characters++ == limit)
            return text.substr(0, i);
    }
    return text;
}

// The code allows one line per item: a line break inside a value would shift the items after it.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

} // namespace

std::optional<std::string> sepaPaymentCodeText(const IssuedInvoice& invoice)
{
    // The code carries at most 999,999,999.99 and at least 0.01.
    if (invoice.kind != DocumentKind::invoice || invoice.currency != "EUR" || invoice.seller.iban.empty()
        || invoice.totalCents <= 0 || invoice.totalCents > 99999999999)
        return std::nullopt;
    const std::string cents = std::to_string(invoice.totalCents % 100);
    const std::string amount
        = "EUR" + std::to_string(invoice.totalCents / 100) + "." + (cents.size() == 1 ? "0" : "") + cents;
    // Service tag, version, UTF-8, SEPA credit transfer, BIC, name, IBAN, amount, purpose,
    // structured reference (none: the remittance text carries the number), remittance text.
    return "BCD\n002\n1\nSCT\n" + invoice.seller.bic + "\n" + cutToCharacters(oneLine(invoice.seller.name), 70) + "\n"
        + invoice.seller.iban + "\n" + amount + "\n\n\n" + cutToCharacters(oneLine(invoice.number), 140);
}

} // namespace tallyline
