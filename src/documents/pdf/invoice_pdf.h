#pragma once

// The PDF of an issued invoice or credit note, as the client receives it, laid out and
// drawn by Qt: its text layout shapes every script (Arabic joined and set right to left,
// Devanagari and Bengali clusters, CJK) with the Noto fonts, and its PDF writer embeds the
// glyphs it uses. Needs a QGuiApplication.

#include "book/issued_invoice.h"
#include "i18n/translation_table.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace tallyline {

struct InvoicePdfOptions {
    // The entries billed on the invoice, on pages after it.
    bool appendix = true;
};

// The PDF texts in `language` (one of the 17 codes), from the translation files built
// into this library; an empty table for English and for a code it does not know.
TranslationTable invoicePdfTexts(const QString& language);

// The invoice in its client's language; `entries` are those the book billed on it, for
// the appendix.
QByteArray invoicePdf(
    const IssuedInvoice& invoice, const std::vector<BilledEntry>& entries, const InvoicePdfOptions& options = {});

} // namespace tallyline
