// tallyline-pdf: writes the PDF of one invoice of a billing book. The command-line tool
// runs it, so that only PDF work loads Qt's GUI libraries.
//
//   tallyline-pdf --book PATH --number NUMBER --out FILE [--no-appendix]

#include "book/book_error.h"
#include "book/sqlite_book.h"
#include "documents/pdf/invoice_pdf.h"

#include <QFile>
#include <QGuiApplication>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    using namespace tallyline;
    // No display is needed to lay out and write a page.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::string book;
    std::string number;
    std::string out;
    InvoicePdfOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        std::string* value = word == "--book" ? &book : word == "--number" ? &number : word == "--out" ? &out : nullptr;
        if (value && i + 1 < argc) {
            *value = argv[++i];
        } else if (word == "--no-appendix") {
            options.appendix = false;
        } else {
            std::cerr << "usage: tallyline-pdf --book PATH --number NUMBER --out FILE [--no-appendix]\n";
            return 2;
        }
    }
    if (book.empty() || number.empty() || out.empty()) {
        std::cerr << "usage: tallyline-pdf --book PATH --number NUMBER --out FILE [--no-appendix]\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    try {
        const auto store = openSqliteBook(book, BookAccess::read);
        const std::optional<IssuedInvoice> invoice = store->invoice(number);
        if (!invoice) {
            std::cerr << "The book has no invoice " << number << ".\n";
            return 1;
        }
        // A credit note lists the entries of the invoice it cancels.
        const std::string billedOn = invoice->cancels.empty() ? number : invoice->cancels;
        std::vector<BilledEntry> entries;
        for (const BilledEntry& entry : store->contents().entries)
            if (entry.invoiceNumber == billedOn)
                entries.push_back(entry);
        const QByteArray pdf = invoicePdf(*invoice, entries, options);
        QFile file(QString::fromStdString(out));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(pdf) != pdf.size() || !file.flush()) {
            std::cerr << "Could not write " << out << ".\n";
            return 1;
        }
    } catch (const BookError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
