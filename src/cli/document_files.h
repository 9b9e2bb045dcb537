#pragma once

#include "documents/document_file_name.h"

// The documents of an issued invoice as files: the e-invoice written here, the PDF by the
// separate tallyline-pdf program, so that this tool's start never loads the Qt libraries
// that lay out and draw the page.

#include "book/issued_invoice.h"

#include <filesystem>
#include <string>

namespace tallyline {

// Writes `bytes` to a file that does not exist yet; with `force`, replaces one that does.
// Throws OutputFileError, naming --force when the file exists.
void writeDocumentFile(const std::filesystem::path& path, const std::string& bytes, bool force);

// Throws OutputFileError when `path` exists and `force` is not given, before anything is
// written.
void checkDocumentFileIsNew(const std::filesystem::path& path, bool force);

// The PDF of the invoice `number` of the book at `book`, written by tallyline-pdf.
// Throws OutputFileError with the helper's message.
void writeInvoicePdf(const std::filesystem::path& book, const std::string& number, const std::filesystem::path& path,
    bool force, bool appendix);

} // namespace tallyline
