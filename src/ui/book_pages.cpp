/*
 * Builds the billing book's screens on one pattern: a page header whose back action sets the book
 * page to none, a scrolled column body, and buttons that read or write the workspace. Both detail
 * editors copy the stored details and apply each FIELD=VALUE through the details' own setter. They
 * stop at the first refused field and only then ask the workspace to save, showing its message on
 * failure. The invoices page rebuilds its cards on every workspace change, and its buttons capture
 * invoice numbers, looking the invoice up again on each click.
 */
#include "ui/book_pages.h"

#include "book/book_error.h"
#include "documents/document_file_name.h"
#include "documents/e_invoice.h"
#include "documents/pdf/invoice_pdf.h"
#include "export/save_export.h"
#include "i18n/book_page_texts.h"
#include "i18n/translations.h"
#include "invoice/invoice_amounts.h"
#include "qt_support/qt_text.h"
#include "ui/details_form.h"
#include "ui/flow_layout.h"
#include "ui/focus_chain.h"
#include "ui/page_header.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tallyline {

namespace {

// A page's body in a scroll area that never scrolls sideways; the body is made in the
// viewport that shows it.
QVBoxLayout* scrolledBody(QWidget* page, QVBoxLayout* pageLayout, const QString& name)
{
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With resizing on and the horizontal bar off, the content's width follows the viewport, so
    // wide rows must wrap instead of scrolling.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area never takes focus itself, so tabbing goes straight to the fields and buttons
    // inside.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll->viewport());
    content->setObjectName(name);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 32);
    column->setSpacing(14);
    scroll->setWidget(content);
    pageLayout->addWidget(scroll, 1);
    return column;
}

QPushButton* makeButton(const QString& text, const char* objectName, QWidget* parent, const char* role = nullptr)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setCursor(Qt::PointingHandCursor);
    // Only buttons given a role carry the "role" dynamic property, which style sheets can match;
    // other buttons have no such property.
    if (role)
        button->setProperty("role", QString::fromLatin1(role));
    return button;
}

// Applies each "FIELD=VALUE" of the form; the first the details refuse is the problem.
template <typename Details, typename Set>
std::optional<QString> applied(Details& details, const DetailsForm& form, Set set)
{
    // Assignments are applied in form order to the details the caller passes, a copy. On the first
    // DetailFieldError the loop stops and later fields are not tried.
    for (const std::string& assignment : form.assignments()) {
        try {
            set(details, assignment);
        } catch (const DetailFieldError& error) {
            return toQString(error.what());
        }
    }
    return std::nullopt;
}

} // namespace

CalendarDate todayOf(const ScreenServices& services)
{
    const QDate today = services.clock.today();
    return {.year = today.year(), .month = today.month(), .day = today.day()};
}

BusinessPage::BusinessPage(Workspace& workspace, const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , services_(services)
{
    setObjectName(QStringLiteral("businessPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(makePageHeader(this, QStringLiteral("business"), translate(book_page_texts::yourBusiness),
        [this] { workspace_.openBookPage(BookPage::none); }));
    QVBoxLayout* column = scrolledBody(this, page, QStringLiteral("businessContent"));
    // The column's parent widget is the scrolled content, which becomes the parent of the form and
    // the button.
    QWidget* content = column->parentWidget();
    form_ = new DetailsForm(sellerFieldValues(withSellerDefaults(workspace_.sellerDetails())), content);
    column->addWidget(form_);
    auto* save = makeButton(translate(book_page_texts::saveDetails), "saveDetailsButton", content, "tonal");
    connect(save, &QPushButton::clicked, this, &BusinessPage::save);
    auto* row = new QHBoxLayout;
    row->addWidget(save);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    // This runs after every focusable child exists, so the focus chain covers the form and the
    // save button.
    orderFocusChain(this);
}

void BusinessPage::save()
{
    // Starting from the stored details means a field the form does not list keeps its stored
    // value.
    SellerDetails seller = workspace_.sellerDetails();
    if (const auto problem = applied(seller, *form_, setSellerField)) {
        form_->showProblem(*problem);
        return;
    }
    // An earlier problem is cleared first, so a failed save without a workspace message leaves no
    // problem shown.
    form_->showProblem(QString());
    // On success a transient notice appears; on failure the form shows the workspace's message
    // when there is one, and otherwise nothing.
    if (workspace_.saveSellerDetails(seller))
        services_.notice.show(this, translate(book_page_texts::detailsSaved), noticeDuration);
    else if (workspace_.message())
        form_->showProblem(toQString(*workspace_.message()));
}

ClientDetailsDialog::ClientDetailsDialog(Workspace& workspace, const std::string& client, QWidget* parent)
    : QDialog(parent)
    , workspace_(workspace)
    , client_(client)
{
    setObjectName(QStringLiteral("clientDetailsDialog"));
    // For client X, the title reads the translated heading, a middle dot, then X.
    setWindowTitle(translate(book_page_texts::clientDetails) + QStringLiteral(" \u00B7 ") + toQString(client));
    auto* column = new QVBoxLayout(this);
    column->addWidget(makeLabel(toQString(client), "cardTitle", this));
    form_ = new DetailsForm(clientFieldValues(workspace_.clientDetails(client)), this);
    column->addWidget(form_);
    auto* buttons = new QDialogButtonBox(this);
    auto* save = makeButton(translate(book_page_texts::saveDetails), "saveDetailsButton", this, "tonal");
    // The save button has the accept role but is wired to save, which calls accept only after the
    // workspace stores the details; a refusal leaves the dialog open.
    buttons->addButton(save, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(save, &QPushButton::clicked, this, &ClientDetailsDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

void ClientDetailsDialog::save()
{
    ClientDetails client = workspace_.clientDetails(client_);
    if (const auto problem = applied(client, *form_, setClientField)) {
        form_->showProblem(*problem);
        return;
    }
    if (workspace_.saveClientDetails(client))
        accept();
    else if (workspace_.message())
        form_->showProblem(toQString(*workspace_.message()));
}

InvoicesPage::InvoicesPage(Workspace& workspace, const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , services_(services)
{
    setObjectName(QStringLiteral("invoicesPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(makePageHeader(this, QStringLiteral("invoices"), translate(book_page_texts::invoices),
        [this] { workspace_.openBookPage(BookPage::none); }));
    list_ = scrolledBody(this, page, QStringLiteral("invoicesContent"));
    // Every workspace change rebuilds the list, which also drops any open cancel confirmation.
    connect(&workspace, &Workspace::changed, this, &InvoicesPage::rebuildList);
    rebuildList();
}

void InvoicesPage::rebuildList()
{
    // The confirmation card sits in list_ and is taken out with the other items below, so only the
    // pointer is cleared here.
    confirmation_ = nullptr;
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The widget is hidden at once because deleteLater deletes only on return to the event
            // loop; until then, the old cards would still show.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands the item to the caller to delete; stretches and nested layouts have no
        // widget and go only through this.
        delete item;
    }
    QWidget* content = list_->parentWidget();
    const std::vector<InvoiceSummary> invoices = workspace_.issuedInvoices();
    if (invoices.empty())
        list_->addWidget(makeLabel(translate(book_page_texts::noInvoicesYet), "secondary", content));
    // Newest first: the one just issued or cancelled is the one looked for.
    for (auto invoice = invoices.rbegin(); invoice != invoices.rend(); ++invoice) {
        QFrame* card = makeCard(content);
        card->setObjectName(QStringLiteral("invoiceCard"));
        card->setAccessibleName(toQString(invoice->number));
        auto* row = new FlowLayout(card, 16);
        auto* number = makeLabel(toQString(invoice->number), "cardTitle", card, false);
        number->setObjectName(QStringLiteral("invoiceNumber"));
        row->addWidget(number);
        row->addWidget(makeLabel(toQString(invoice->issueDate), "secondary", card, false));
        row->addWidget(makeLabel(toQString(invoice->client), "body", card, false));
        auto* total = makeLabel(toQString(moneyText(invoice->totalCents, invoice->currency)), "amount", card, false);
        total->setObjectName(QStringLiteral("invoiceTotal"));
        row->addWidget(total);
        auto* pdf = makeButton(translate(book_page_texts::savePdf), "savePdfButton", card);
        // Each button captures the invoice number by value, so the number stays valid after the
        // summaries vector is gone.
        connect(pdf, &QPushButton::clicked, this, [this, number = invoice->number] { saveDocument(number, false); });
        row->addWidget(pdf);
        auto* xml = makeButton(translate(book_page_texts::saveEInvoice), "saveEInvoiceButton", card);
        connect(xml, &QPushButton::clicked, this, [this, number = invoice->number] { saveDocument(number, true); });
        row->addWidget(xml);
        // A credit note names the invoice it cancels, and a cancelled invoice names its credit
        // note; only an invoice in neither state offers a cancel button.
        if (!invoice->cancels.empty()) {
            row->addWidget(
                makeLabel(translate(book_page_texts::creditNoteFor, {{"number", toQString(invoice->cancels)}}), "note",
                    card, false));
        } else if (!invoice->cancelledBy.empty()) {
            auto* status
                = makeLabel(translate(book_page_texts::cancelledBy, {{"number", toQString(invoice->cancelledBy)}}),
                    "note", card, false);
            status->setObjectName(QStringLiteral("invoiceCancelledBy"));
            row->addWidget(status);
        } else {
            auto* cancel = makeButton(translate(book_page_texts::cancelInvoice), "cancelInvoiceButton", card);
            connect(cancel, &QPushButton::clicked, this, [this, number = invoice->number] { askToCancel(number); });
            row->addWidget(cancel);
        }
        list_->addWidget(card);
    }
    list_->addStretch(1);
    orderFocusChain(this);
}

void InvoicesPage::saveDocument(const std::string& number, bool eInvoice)
{
    const std::optional<IssuedInvoice> invoice = workspace_.issuedInvoice(number);
    // The number may no longer be in the book; the click then does nothing.
    if (!invoice)
        return;
    const std::string stem = documentFileStem(number);
    const std::string saved = translate(book_page_texts::invoiceSaved).toStdString();
    if (!eInvoice) {
        const QByteArray pdf = invoicePdf(*invoice, workspace_.billedEntriesOf(number));
        // The PDF bytes are passed as a view into the QByteArray, which lives until saveExport
        // returns.
        saveExport(this, stem + ".pdf", std::string_view(pdf.constData(), std::size_t(pdf.size())), saved,
            services_.exportServices());
        return;
    }
    try {
        saveExport(this, stem + ".xml", eInvoiceXml(*invoice), saved, services_.exportServices());
    } catch (const EInvoiceError& refusal) {
        services_.notice.show(this, toQString(refusal.what()), noticeDuration);
    }
}

void InvoicesPage::askToCancel(const std::string& number)
{
    // Only one confirmation exists at a time: any earlier one is deleted before the new card is
    // built.
    delete confirmation_;
    QWidget* content = list_->parentWidget();
    confirmation_ = makeCard(content, "card");
    confirmation_->setObjectName(QStringLiteral("cancelConfirmation"));
    auto* column = new QVBoxLayout(confirmation_);
    auto* question = makeLabel(
        translate(book_page_texts::cancelConfirmation, {{"number", toQString(number)}}), "body", confirmation_);
    column->addWidget(question);
    auto* buttons = new QHBoxLayout;
    auto* confirm
        = makeButton(translate(book_page_texts::cancelWithCreditNote), "confirmCancelButton", confirmation_, "tonal");
    auto* keep = makeButton(translate(book_page_texts::keepInvoice), "keepInvoiceButton", confirmation_);
    buttons->addWidget(confirm);
    buttons->addWidget(keep);
    buttons->addStretch(1);
    column->addLayout(buttons);
    list_->insertWidget(0, confirmation_);
    connect(
        confirm, &QPushButton::clicked, this, [this, number] { workspace_.cancelInvoice(number, todayOf(services_)); });
    connect(keep, &QPushButton::clicked, this, [this] {
        // The keep button clears confirmation_, so a later askToCancel does not delete a card
        // already queued for deletion.
        confirmation_->hide();
        confirmation_->deleteLater();
        confirmation_ = nullptr;
    });
    orderFocusChain(this);
    // Focus moves to the confirming button, so a keyboard user lands on the new question.
    confirm->setFocus();
}

} // namespace tallyline
