#pragma once

// Marks an export writes on an entry beside its time: whether it was invoiced already,
// and the currency of its amounts.

#include <string>
#include <string_view>

namespace tallyline {

// True for any text but an empty one and a word for "no": "no", "n", "false", "0" and
// "no" in the program's languages (trimmed, any case). "Yes", "x", a date or an
// invoice number such as "INV-0412" all mean the entry was invoiced.
bool isInvoiced(std::string_view text);

// The currency code a cell names: "EUR", "usd", "Euro - EUR" all give the code in
// capitals; other text (a sign such as "€") stands as it is written, trimmed. Empty
// text gives empty text.
std::string currencyOf(std::string_view text);

} // namespace tallyline
