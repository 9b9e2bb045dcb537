#pragma once

// The JSON forms of the book: an invoice as the book stores it, and the whole book as
// `book export --json` writes it and `book import` reads it. Keys keep one order, so the
// same book always writes the same text.

#include "book/book_store.h"

#include <string>

namespace tallyline {

std::string invoiceJson(const IssuedInvoice& invoice);
// Throws BookError for text that is no stored invoice.
IssuedInvoice invoiceFromJson(const std::string& text);

std::string bookContentsJson(const BookContents& contents);
// Throws BookError naming what is wrong.
BookContents bookContentsFromJson(const std::string& text);

} // namespace tallyline
