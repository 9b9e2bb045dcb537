#pragma once

// The text of the SEPA payment code a banking app scans: the payee, the IBAN, the amount
// and the invoice number as the remittance text, one item a line.

#include "book/issued_invoice.h"

#include <optional>
#include <string>

namespace tallyline {

// Only for an invoice in euros with an amount to pay and the seller's IBAN; nothing else.
std::optional<std::string> sepaPaymentCodeText(const IssuedInvoice& invoice);

} // namespace tallyline
