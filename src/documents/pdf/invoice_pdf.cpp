/*
 * Lays out an issued invoice or credit note and paints it into PDF bytes in two passes.
 * InvoiceLayout walks the invoice's sections in a fixed order and feeds rows of text and filled
 * rectangles into PageFlow, which measures each row with the writer's font metrics, starts a new
 * page when a row would reach the footer band, and stores the items of each page in left-to-right
 * point coordinates. invoicePdf then paints every stored page, mirroring rectangles for Arabic and
 * Urdu, and adds a footer to each page; the footer is drawn last because it needs the page count,
 * known only once layout is done. The payment QR code is drawn as one filled square per dark
 * module.
 */
#include "documents/pdf/invoice_pdf.h"

#include "documents/document_texts.h"
#include "documents/payment_code.h"
#include "i18n/translate_text.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qrencode.h>

#include <memory>
#include <variant>

namespace tallyline {

namespace {

namespace dt = document_texts;

// Page units are points: the writer's resolution is 72 dots per inch.
constexpr qreal margin = 50;
// need() ends the content this far above the bottom margin, and the footer is drawn in a band of
// this height starting at the bottom margin: on A4 (841.89 pt tall) content stops near 767.89 and
// the footer sits at 791.89 to 815.89.
constexpr qreal footerHeight = 24;
// The basic vertical spacing step, which sections skip in multiples, and also the half-gutter
// between the two party columns.
constexpr qreal gap = 6;

// A string_view need not end in a null, so the conversion passes the length explicitly.
QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

// Noto Sans, which sets every name, number and code the texts carry in Latin, with the
// family of the language's script after it, for the characters Noto Sans lacks.
QStringList fontFamilies(const QString& language)
{
    // Languages missing from this map get Noto Sans alone; the list order is the fallback order
    // the font uses.
    static const QHash<QString, QString> scriptFamilies = {{"ar", "Noto Naskh Arabic"}, {"ur", "Noto Naskh Arabic"},
        {"hi", "Noto Sans Devanagari"}, {"bn", "Noto Sans Bengali"}, {"ja", "Noto Sans CJK JP"},
        {"zh", "Noto Sans CJK SC"}, {"ko", "Noto Sans CJK KR"}};
    QStringList families{QStringLiteral("Noto Sans")};
    if (const auto found = scriptFamilies.find(language); found != scriptFamilies.end())
        families << *found;
    return families;
}

// A text box in layout coordinates (before any right-to-left mirroring); fontIndex indexes
// PageFlow's fonts.
struct TextItem {
    QRectF rect;
    QString text;
    int fontIndex = 0;
    Qt::Alignment align = Qt::AlignLeft;
};

// A solid rectangle, used for rules and for the QR code's background and modules.
struct FillItem {
    QRectF rect;
    QColor colour;
};

using Item = std::variant<TextItem, FillItem>;

// The content of the pages, laid out from the top down in left-to-right coordinates; a
// right-to-left language mirrors them as they are drawn.
class PageFlow {
public:
    // The fonts are built in the order of the Font enum (body 9 pt, bold 9 pt, title 16 pt bold,
    // small 7.5 pt), so an enum value is the index of its font. The flow starts with one empty
    // page so pages_.back() is valid for the first item.
    PageFlow(QPaintDevice* device, QSizeF page, QStringList families)
        : device_(device)
        , page_(page)
    {
        for (const auto& [size, bold] : {std::pair{9.0, false}, {9.0, true}, {16.0, true}, {7.5, false}}) {
            QFont font;
            font.setFamilies(families);
            font.setPointSizeF(size);
            font.setBold(bold);
            fonts_.push_back(font);
        }
        pages_.emplace_back();
    }

    // These values index fonts_; reordering them without reordering the constructor's list gives
    // rows the wrong font.
    enum Font { body = 0, bold = 1, title = 2, small = 3 };

    // The content width between the side margins: 595.28 − 100 = 495.28 pt on A4.
    qreal width() const { return page_.width() - 2 * margin; }
    qreal y() const { return y_; }
    const QFont& font(int index) const { return fonts_[static_cast<std::size_t>(index)]; }
    const std::vector<std::vector<Item>>& pages() const { return pages_; }
    QSizeF pageSize() const { return page_; }

    // Measured against the PDF writer itself so the wrapped height matches what the painter later
    // draws; the 1e6-tall box leaves only the width to constrain the wrapping.
    qreal textHeight(const QString& text, int fontIndex, qreal width) const
    {
        const QFontMetricsF metrics(font(fontIndex), device_);
        return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }

    // Room for `height` more on this page, or a new page.
    void need(qreal height)
    {
        // The y_ > margin test keeps a row at the top of a fresh page from starting yet another
        // page: a row taller than a page is placed and overflows rather than looping.
        if (y_ + height > page_.height() - margin - footerHeight && y_ > margin)
            newPage();
    }

    // Items added afterwards go to the new page; earlier pages stay as they are.
    void newPage()
    {
        pages_.emplace_back();
        y_ = margin;
    }

    // May move y past the usable bottom; the next need() then breaks the page.
    void skip(qreal height) { y_ += height; }

    // Cells side by side, as one row that a page break never splits: each a text at an x
    // and width within the content width. Returns the row's height.
    struct Cell {
        qreal x;
        qreal width;
        QString text;
        int font = body;
        Qt::Alignment align = Qt::AlignLeft;
    };
    // Every cell gets the height of the tallest one and need() runs once for the whole row, so its
    // cells always land on the same page at the same y.
    qreal row(const std::vector<Cell>& cells)
    {
        qreal height = 0;
        for (const Cell& cell : cells)
            height = std::max(height, textHeight(cell.text, cell.font, cell.width));
        need(height);
        for (const Cell& cell : cells)
            pages_.back().push_back(
                TextItem{QRectF(margin + cell.x, y_, cell.width, height), cell.text, cell.font, cell.align});
        y_ += height;
        return height;
    }

    // A single cell spanning the full content width.
    void text(const QString& text, int fontIndex = body) { row({{0, width(), text, fontIndex}}); }

    void rule()
    {
        need(1);
        pages_.back().push_back(FillItem{QRectF(margin, y_ + 1, width(), 0.6), QColor(120, 120, 120)});
        y_ += 4;
    }

    // Neither checks room nor advances y: the caller must call need() first and move y itself.
    // Only x is shifted by the margin; y is used as given.
    void fill(const QRectF& rect, const QColor& colour)
    {
        pages_.back().push_back(FillItem{rect.translated(margin, 0), colour});
    }

private:
    // Not owned; the writer must outlive the flow.
    QPaintDevice* device_;
    QSizeF page_;
    std::vector<QFont> fonts_;
    std::vector<std::vector<Item>> pages_;
    qreal y_ = margin;
};

// Turns an invoice into PageFlow content. It keeps references to the invoice, entries, options and
// flow, so all four must outlive it. The language falls back to "en" and decides the translation
// table, the locale for numbers and dates, and whether values are direction-isolated.
class InvoiceLayout {
public:
    InvoiceLayout(const IssuedInvoice& invoice, const std::vector<BilledEntry>& entries,
        const InvoicePdfOptions& options, PageFlow& flow)
        : invoice_(invoice)
        , entries_(entries)
        , options_(options)
        , flow_(flow)
        , language_(qs(invoice.client.language.empty() ? std::string("en") : invoice.client.language))
        , texts_(invoicePdfTexts(language_))
        , locale_(language_)
        , rightToLeft_(language_ == QLatin1String("ar") || language_ == QLatin1String("ur"))
    { }

    // The call order is the order of the sections in the document. The appendix begins on a new
    // page and appears only when enabled and there are entries.
    void layOut()
    {
        header();
        parties();
        details();
        lines();
        totals();
        taxNote();
        paymentDetails();
        if (!invoice_.seller.note.empty()) {
            flow_.skip(gap * 2);
            flow_.text(iso(invoice_.seller.note));
        }
        if (options_.appendix && !entries_.empty())
            appendix();
    }

    // Each substituted value is isolated first, so a number or Latin name placed into a
    // right-to-left sentence keeps its own order. Public because invoicePdf also uses it for the
    // footer.
    QString tr(std::string_view text, const TranslationValues& values = {}) const
    {
        TranslationValues isolatedValues;
        for (const TranslationValue& value : values)
            isolatedValues.emplace_back(value.name, iso(value.value));
        return translateWith(texts_, language_, qs(text), isolatedValues);
    }

    // A value set in its own direction: in a right-to-left sentence "2026-002", an IBAN or
    // a Latin name would otherwise be reordered into something that reads differently.
    QString iso(const QString& text) const { return rightToLeft_ ? QChar(0x2068) + text + QChar(0x2069) : text; }

    // Converts from UTF-8, then isolates as above.
    QString iso(const std::string& text) const { return iso(qs(text)); }

private:
    // Whole units and hundredths in the language's digits and separators, exactly: the
    // number never passes through a floating point value.
    QString fixed(std::int64_t value, int places) const
    {
        // The magnitude is negated in unsigned arithmetic so that the most negative int64 does not
        // overflow. Example: fixed(-123456, 2) has magnitude 123456 and scale 100, giving
        // "-1,234.56" in English, with the locale's grouping applied to the whole part.
        const bool negative = value < 0;
        const std::uint64_t magnitude
            = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        std::uint64_t scale = 1;
        for (int i = 0; i < places; ++i)
            scale *= 10;
        QString fraction = locale_.toString(static_cast<qulonglong>(magnitude % scale));
        // Pads the fraction with the locale's own zero digit: fixed(5, 2) gives fraction "5",
        // padded to "05", for "0.05".
        while (fraction.size() < places)
            fraction.prepend(locale_.zeroDigit());
        QString text = locale_.toString(static_cast<qulonglong>(magnitude / scale));
        if (places > 0)
            text += locale_.decimalPoint() + fraction;
        return negative ? locale_.negativeSign() + text : text;
    }

    // The no-break space keeps the amount and the currency code on one line when a cell wraps.
    QString money(std::int64_t cents) const { return fixed(cents, 2) + QChar(0x00A0) + qs(invoice_.currency); }

    QString price(std::int64_t tenThousandths) const
    {
        // Shows two places when the last two of the four are zero, otherwise four: 1234500 becomes
        // 123.45, and 1234567 becomes 123.4567.
        const QString amount = tenThousandths % 100 == 0 ? fixed(tenThousandths / 100, 2) : fixed(tenThousandths, 4);
        return amount + QChar(0x00A0) + qs(invoice_.currency);
    }

    // The language's short date, with the year in full.
    QString date(const std::string& key) const
    {
        // Expects yyyy-MM-dd. Anything else is shown as given, so an empty key gives an empty
        // text, and details() then omits that row.
        const QDate day = QDate::fromString(qs(key), Qt::ISODate);
        if (!day.isValid())
            return qs(key);
        QString format = locale_.dateFormat(QLocale::ShortFormat);
        // Short formats such as English "M/d/yy" get a four-digit year; a format that already has
        // "yyyy" is left alone.
        if (!format.contains(QStringLiteral("yyyy")))
            format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
        return locale_.toString(day, format);
    }

    void header()
    {
        const bool credit = invoice_.kind == DocumentKind::creditNote;
        const qreal w = flow_.width();
        // The title fills 60 % of the width and the number sits right-aligned in the remaining 40
        // %, on the same row.
        flow_.row({{0, w * 0.6, tr(credit ? dt::creditNoteTitle : dt::invoiceTitle), PageFlow::title},
            {w * 0.6, w * 0.4, qs(invoice_.number), PageFlow::title, Qt::AlignRight}});
        flow_.skip(gap * 2);
    }

    QString partyBlock(const std::string& name, const std::string& address, const std::string& postcode,
        const std::string& city, const std::string& country) const
    {
        QStringList lines{iso(name)};
        if (!address.empty())
            lines << iso(address);
        // Trimmed so that a missing postcode or city leaves no stray space; empty parts add no
        // line, and the name is always the first line.
        const QString place = (qs(postcode) + QLatin1Char(' ') + qs(city)).trimmed();
        if (!place.isEmpty())
            lines << iso(place);
        if (!country.empty())
            lines << iso(country);
        return lines.join(QLatin1Char('\n'));
    }

    QString labelled(std::string_view label, const std::string& value) const
    {
        // An empty value gives an empty string, so the labelled line disappears along with its
        // leading line break.
        return value.empty() ? QString() : QLatin1Char('\n') + tr(label) + QStringLiteral(": ") + iso(value);
    }

    void parties()
    {
        const SellerDetails& seller = invoice_.seller;
        const ClientDetails& client = invoice_.client;
        QString sellerText = partyBlock(seller.name, seller.address, seller.postcode, seller.city, seller.country)
            + labelled(dt::vatId, seller.vatId) + labelled(dt::taxNumber, seller.taxNumber);
        for (const std::string* contact : {&seller.email, &seller.phone})
            if (!contact->empty())
                sellerText += QLatin1Char('\n') + iso(*contact);
        const QString clientText = partyBlock(client.billingName.empty() ? client.name : client.billingName,
                                       client.address, client.postcode, client.city, client.country)
            + labelled(dt::vatId, client.vatId) + labelled(dt::buyerReference, client.buyerReference);
        const qreal half = flow_.width() / 2;
        // Seller and client are two columns meeting at the centre with a gap on each side, drawn
        // as one row so neither block moves to another page.
        flow_.row({{0, half - gap, sellerText}, {half + gap, half - gap, clientText}});
        flow_.skip(gap * 3);
    }

    void details()
    {
        const qreal labelWidth = flow_.width() * 0.3;
        // Rows with an empty value are skipped, which drops, for example, an unset due date.
        const auto detail = [&](std::string_view label, const QString& value) {
            if (!value.isEmpty())
                flow_.row(
                    {{0, labelWidth, tr(label), PageFlow::bold}, {labelWidth, flow_.width() - labelWidth, value}});
        };
        detail(dt::invoiceNumber, iso(invoice_.number));
        detail(dt::issueDate, date(invoice_.issueDate));
        if (invoice_.kind == DocumentKind::invoice)
            detail(dt::dueDate, date(invoice_.dueDate));
        // Shown when either end is set; a missing end appears empty beside the dash.
        if (!invoice_.periodStart.empty() || !invoice_.periodEnd.empty())
            detail(dt::servicePeriod,
                iso(date(invoice_.periodStart)) + QStringLiteral(" \u2013 ") + iso(date(invoice_.periodEnd)));
        if (!invoice_.cancels.empty()) {
            flow_.skip(gap);
            flow_.text(tr(dt::credits, {{"number", qs(invoice_.cancels)}}));
        }
        flow_.skip(gap * 3);
    }

    // Description, quantity, unit price and amount: the columns of the lines and totals.
    std::vector<PageFlow::Cell> lineCells(
        const QString& text, const QString& quantity, const QString& unitPrice, const QString& amount, int font) const
    {
        // The column fractions 0.46, 0.16, 0.18 and 0.20 add up to the full width; totals() reuses
        // the 0.80 amount column so amounts line up.
        const qreal w = flow_.width();
        return {{0, w * 0.46, text, font}, {w * 0.46, w * 0.16, quantity, font, Qt::AlignRight},
            {w * 0.62, w * 0.18, unitPrice, font, Qt::AlignRight}, {w * 0.80, w * 0.20, amount, font, Qt::AlignRight}};
    }

    void lines()
    {
        flow_.row(lineCells(tr("Description"), tr(dt::quantity), tr("Unit price"), tr("Amount"), PageFlow::bold));
        flow_.rule();
        for (const IssuedLine& line : invoice_.lines) {
            // Quantities are stored in hundredths: 150 is shown as 1.50, and lines in hours wrap
            // it in the hours text.
            const QString quantity = line.unit == unitHours
                ? tr(dt::hoursQuantity, {{"hours", fixed(line.quantityHundredths, 2)}})
                : fixed(line.quantityHundredths, 2);
            flow_.row(lineCells(iso(line.text), quantity, price(line.unitPriceTenThousandths), money(line.amountCents),
                PageFlow::body));
            flow_.skip(gap / 2);
        }
        flow_.rule();
    }

    void totals()
    {
        const qreal w = flow_.width();
        // The label is right-aligned in the 0.40–0.80 span, directly left of the amount column.
        const auto total = [&](const QString& label, std::int64_t cents, int font) {
            flow_.row({{w * 0.40, w * 0.40, label, font, Qt::AlignRight},
                {w * 0.80, w * 0.20, money(cents), font, Qt::AlignRight}});
        };
        total(tr(dt::netAmount), invoice_.netCents, PageFlow::body);
        for (const VatLine& vat : invoice_.vat)
            total(tr(dt::vatAtRate, {{"rate", vat.category == "S" ? qs(vat.rate) : QStringLiteral("0")}}), vat.taxCents,
                PageFlow::body);
        total(tr(dt::total), invoice_.totalCents, PageFlow::bold);
        flow_.skip(gap * 2);
    }

    void taxNote()
    {
        // Adds one note for each VAT line in category AE, E or O, so two lines of one category
        // repeat the note; other categories add nothing.
        for (const VatLine& vat : invoice_.vat) {
            if (vat.category == "AE") {
                flow_.text(tr(dt::reverseCharge));
                flow_.text(tr(dt::vatId) + QStringLiteral(": ") + iso(invoice_.seller.vatId)
                    + QStringLiteral(" \u2192 ") + iso(invoice_.client.vatId));
            } else if (vat.category == "E") {
                flow_.text(tr(dt::exempt, {{"reason", qs(vat.exemptionReason)}}));
            } else if (vat.category == "O") {
                flow_.text(tr(dt::outsideScope));
            }
        }
    }

    void paymentDetails()
    {
        const SellerDetails& seller = invoice_.seller;
        // Only an invoice with an IBAN gets payment details. The QR code additionally needs
        // sepaPaymentCodeText to return a text; without it codeSide is 0 and the text takes the
        // full width.
        if (invoice_.kind != DocumentKind::invoice || seller.iban.empty())
            return;
        const std::optional<std::string> code = sepaPaymentCodeText(invoice_);
        // Version 0 lets libqrencode pick the smallest version that fits, with error correction
        // level M, 8-bit mode and case sensitivity; a null result just leaves out the code.
        QRcode* qr = code ? QRcode_encodeString(code->c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1) : nullptr;
        // The deleter runs only for a non-null pointer, so the no-code case needs no special
        // handling.
        const std::unique_ptr<QRcode, void (*)(QRcode*)> owned(qr, QRcode_free);
        // Each module is 2.4 pt with a 4-module quiet zone on every side: a 37-module code takes
        // (37 + 8) × 2.4 = 108 pt.
        constexpr qreal module = 2.4;
        constexpr int quiet = 4;
        const qreal codeSide = qr ? (qr->width + 2 * quiet) * module : 0;
        const qreal textWidth = flow_.width() - codeSide - gap * 2;

        QString text = tr(dt::payment) + QLatin1Char('\n') + iso(QStringLiteral("IBAN: ") + qs(seller.iban));
        if (!seller.bic.empty())
            text += QLatin1Char('\n') + iso(QStringLiteral("BIC: ") + qs(seller.bic));
        text += QLatin1Char('\n') + tr(dt::reference) + QStringLiteral(": ") + iso(invoice_.number) + QLatin1Char('\n')
            + tr(dt::payBy, {{"date", date(invoice_.dueDate)}});
        // The taller of the text and the code with its caption; reserving it in one need() keeps
        // the whole payment block on one page.
        const qreal height = std::max(flow_.textHeight(text, PageFlow::body, textWidth),
            codeSide + (qr ? flow_.textHeight(tr(dt::scanToPay), PageFlow::small, codeSide) : 0));
        flow_.skip(gap * 2);
        flow_.need(height);
        // Taken after need(), so the fills, which do not check room, land on the same page and at
        // the same top as the text row.
        const qreal top = flow_.y();
        flow_.row({{0, textWidth, text}});
        if (qr) {
            const qreal left = flow_.width() - codeSide;
            // The white square covers the quiet zone too, so the code stays readable on any
            // background.
            flow_.fill(QRectF(left, top, codeSide, codeSide), Qt::white);
            for (int y = 0; y < qr->width; ++y)
                for (int x = 0; x < qr->width; ++x)
                    if (qr->data[y * qr->width + x] & 1)
                        flow_.fill(
                            QRectF(left + (x + quiet) * module, top + (y + quiet) * module, module, module), Qt::black);
            const qreal captionTop = top + codeSide;
            // Moves below the code when the text was shorter; when the text was taller the skip is
            // 0 and the caption follows the text.
            flow_.skip(std::max<qreal>(0, captionTop - flow_.y()));
            flow_.row({{left, codeSide, tr(dt::scanToPay), PageFlow::small, Qt::AlignHCenter}});
        }
    }

    void appendix()
    {
        flow_.newPage();
        flow_.text(tr(dt::entriesTitle), PageFlow::title);
        flow_.skip(gap * 2);
        const qreal w = flow_.width();
        const auto entryRow = [&](const QString& day, const QString& person, const QString& actual,
                                  const QString& billed, int font) {
            flow_.row({{0, w * 0.2, day, font}, {w * 0.2, w * 0.4, person, font},
                {w * 0.6, w * 0.2, actual, font, Qt::AlignRight}, {w * 0.8, w * 0.2, billed, font, Qt::AlignRight}});
        };
        entryRow(tr("Date"), tr("Person"), tr(dt::actualHours), tr(dt::billedHours), PageFlow::bold);
        flow_.rule();
        // Hours to hundredths, as the lines state them, so that the sums equal the lines.
        const auto hundredths = [](double hours) { return static_cast<std::int64_t>(std::llround(hours * 100)); };
        // The sums add the rounded hundredths of each row, so the total equals the rows as
        // printed: three entries of 0.333 h show 0.33 each and sum to 0.99.
        std::int64_t actualSum = 0;
        std::int64_t billedSum = 0;
        for (const BilledEntry& entry : entries_) {
            actualSum += hundredths(entry.actualHours);
            billedSum += hundredths(entry.billedHours);
            entryRow(date(entry.entryDate), iso(entry.person), fixed(hundredths(entry.actualHours), 2),
                fixed(hundredths(entry.billedHours), 2), PageFlow::body);
        }
        flow_.rule();
        entryRow(tr(dt::total), QString(), fixed(actualSum, 2), fixed(billedSum, 2), PageFlow::bold);
    }

    const IssuedInvoice& invoice_;
    const std::vector<BilledEntry>& entries_;
    const InvoicePdfOptions& options_;
    PageFlow& flow_;
    QString language_;
    TranslationTable texts_;
    QLocale locale_;
    bool rightToLeft_;
};

// Must match the test in the InvoiceLayout constructor: one decides value isolation, this one the
// painter's direction and the mirroring.
bool rightToLeft(const QString& language)
{
    return language == QLatin1String("ar") || language == QLatin1String("ur");
}

} // namespace

TranslationTable invoicePdfTexts(const QString& language)
{
    QFile file(QStringLiteral(":/invoice_pdf/l10n/") + language + QStringLiteral(".json"));
    // An empty code or one containing '/' is refused before any path is read; a missing or
    // unparsable file also gives an empty table.
    if (language.isEmpty() || language.contains(QLatin1Char('/')) || !file.open(QIODevice::ReadOnly))
        return {};
    return parseTranslationTable(file.readAll()).value_or(TranslationTable());
}

// The 72 dpi resolution makes one device unit one point, which is what every layout constant above
// assumes.
QByteArray invoicePdf(
    const IssuedInvoice& invoice, const std::vector<BilledEntry>& entries, const InvoicePdfOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Letter where the seller works in the United States or Canada, A4 everywhere else.
    const bool letter = invoice.seller.country == "US" || invoice.seller.country == "CA";
    writer.setPageSize(QPageSize(letter ? QPageSize::Letter : QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Tallyline"));
    writer.setTitle(QString::fromStdString(invoice.number));
    const QString language = QString::fromStdString(invoice.client.language.empty() ? "en" : invoice.client.language);
    // The same page size in points as the writer's, so the flow lays out exactly the page that is
    // painted.
    const QSizeF page = QPageSize(letter ? QPageSize::Letter : QPageSize::A4).size(QPageSize::Point);

    PageFlow flow(&writer, page, fontFamilies(language));
    InvoiceLayout layout(invoice, entries, options, flow);
    // Layout finishes before painting begins, because each footer needs the total page count.
    layout.layOut();

    const bool rtl = rightToLeft(language);
    QPainter painter(&writer);
    painter.setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Mirrors a rectangle about the page width: a cell at x = 50, 100 wide, on A4 (595.28 wide)
    // moves to x = 445.28. The margins are equal, so mirrored content stays inside them.
    const auto placed = [&](const QRectF& rect) {
        return rtl ? QRectF(page.width() - rect.right(), rect.top(), rect.width(), rect.height()) : rect;
    };
    const int pageCount = static_cast<int>(flow.pages().size());
    for (int index = 0; index < pageCount; ++index) {
        if (index > 0)
            writer.newPage();
        for (const Item& item : flow.pages()[static_cast<std::size_t>(index)]) {
            if (const auto* fill = std::get_if<FillItem>(&item)) {
                // Fills are mirrored as well, which puts the QR code on the left in a
                // right-to-left document.
                painter.fillRect(placed(fill->rect), fill->colour);
                continue;
            }
            const TextItem& text = std::get<TextItem>(item);
            painter.setFont(flow.font(text.fontIndex));
            // Left and right without AlignAbsolute are the text's leading and trailing
            // sides: the right-to-left painter puts them where that language has them.
            painter.drawText(
                placed(text.rect), static_cast<int>(text.align | Qt::AlignTop | Qt::TextWordWrap), text.text);
        }
        // The footer is centred, so it needs no mirroring; the page numbers use the language's
        // digits.
        painter.setFont(flow.font(PageFlow::small));
        const QString footer = layout.tr(dt::pageOf,
            {{"page", QLocale(language).toString(index + 1)}, {"pages", QLocale(language).toString(pageCount)}});
        painter.drawText(QRectF(margin, page.height() - margin, page.width() - 2 * margin, footerHeight),
            static_cast<int>(Qt::AlignHCenter | Qt::AlignTop), footer);
    }
    // Ends the PDF so that its bytes are complete in the buffer before they are returned.
    painter.end();
    return bytes;
}

} // namespace tallyline
