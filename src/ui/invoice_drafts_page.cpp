/*
 * Builds the invoice drafts page: a grouping dropdown, buttons that save the drafts as a CSV table
 * or as printable pages, an issue area and one card per client draft. The workspace is the single
 * source of data. The dropdown writes the grouping into it, and the save buttons read its drafts
 * when clicked. Its changed signal rebuilds the cards, but only when the drafts object has
 * changed. Issuing takes two steps: askToIssue plans with today's date and lists the numbers, and
 * only the confirm button then issues, with that same date.
 */
#include "ui/invoice_drafts_page.h"

#include "export/csv_export.h"
#include "i18n/book_page_texts.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "invoice/invoice_exports.h"
#include "qt_support/qt_text.h"
#include "ui/book_pages.h"
#include "ui/dropdown.h"
#include "ui/flow_layout.h"
#include "ui/focus_chain.h"
#include "ui/icons.h"
#include "ui/page_header.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace tallyline {

namespace {

std::string_view groupingText(LineGrouping grouping)
{
    switch (grouping) {
    case LineGrouping::project:
        return texts::byProject;
    case LineGrouping::projectTask:
        return texts::byProjectAndTask;
    case LineGrouping::person:
        return texts::byProjectAndPerson;
    case LineGrouping::day:
        return texts::byProjectAndDay;
    case LineGrouping::entry:
        return texts::oneLinePerEntry;
    }
    // Reached only when the value matches no enumerator; the project wording is used then.
    return texts::byProject;
}

QString periodOf(const InvoiceDraft& draft)
{
    // Only the start is tested; when there is a start, the end is used as it stands.
    if (draft.periodStart.empty())
        return translate(texts::noDates);
    // Each date is isolated left to right, so a right-to-left sentence keeps "2026-11-02"
    // in its order instead of reordering its digit groups.
    const auto isolated = [](const std::string& date) { return QChar(0x2066) + toQString(date) + QChar(0x2069); };
    return translate(
        texts::servicePeriod, {{"start", isolated(draft.periodStart)}, {"end", isolated(draft.periodEnd)}});
}

// A line's own words, with the words for a missing project or name in the screen's language.
QString lineWords(const InvoiceLine& line, std::string_view words)
{
    const std::string_view noName = texts::noNameLine;
    // The untranslated no-name words count only when the line has no person and they follow ", "
    // at the end. The size test asks for at least one character before ", ", so a text that is
    // only ", " plus those words is left alone.
    const bool unnamed = line.person.empty() && words.size() > noName.size() + 2
        && words.substr(words.size() - noName.size() - 2) == std::string(", ").append(noName);
    if (unnamed)
        words.remove_suffix(noName.size());
    QString shown = toQString(words);
    // The untranslated no-project words at the start are swapped for their translation. The length
    // to replace is measured on the converted prefix, since QString counts UTF-16 units and not
    // bytes.
    if (line.project.empty() && words.starts_with(texts::noProjectLine))
        shown.replace(0, qsizetype(toQString(texts::noProjectLine).size()), translate(texts::noProjectLine));
    if (unnamed)
        shown += translate(texts::noNameLine);
    return shown;
}

// A line's text in the screen's language: names as written, the note of its rate or
// billed amounts translated.
QString lineText(const InvoiceLine& line)
{
    // Without a label key, the line's own text is shown, with only the missing-project and
    // missing-name words translated.
    if (line.label.key.empty())
        return lineWords(line, line.text);
    TranslationValues values;
    // Each label value goes into the translation under its own name. Only the value named "line"
    // gets the missing-word handling and is wrapped by isolated; the others pass as written.
    for (const auto& [name, value] : line.label.values)
        values.emplace_back(
            toQString(name), name == "line" ? tallyline::isolated(lineWords(line, value)) : toQString(value));
    return translate(line.label.key, values);
}

QLabel* figure(const std::string& text, QWidget* parent, const char* role = "body")
{
    // Figures line up on the trailing edge, whichever way the page reads.
    auto* label = makeLabel(toQString(text), role, parent, false);
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

QFrame* draftCard(const InvoiceDraft& draft, QWidget* parent, const std::function<void()>& openClientDetails)
{
    QFrame* card = makeCard(parent);
    card->setObjectName(QStringLiteral("invoiceDraftCard"));
    // The draft title serves both as the card's accessible name and as its visible title below.
    card->setAccessibleName(toQString(draftTitle(draft)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);
    auto* client = makeLabel(toQString(draftTitle(draft)), "cardTitle", card);
    client->setObjectName(QStringLiteral("draftClient"));
    column->addWidget(client);
    auto* period = makeLabel(periodOf(draft), "secondary", card);
    period->setObjectName(QStringLiteral("draftPeriod"));
    column->addWidget(period);
    // The details button exists only when a callback is given, which rebuildCards does only for a
    // workspace with a book; its accessible description is the client name.
    if (openClientDetails) {
        auto* details = new QPushButton(translate(book_page_texts::clientDetails), card);
        details->setObjectName(QStringLiteral("clientDetailsButton"));
        details->setCursor(Qt::PointingHandCursor);
        details->setAccessibleDescription(toQString(draft.client));
        // The card is the context of this connection, so the connection ends when the card is
        // deleted on a rebuild.
        QObject::connect(details, &QPushButton::clicked, card, openClientDetails);
        auto* detailsRow = new QHBoxLayout;
        detailsRow->addWidget(details);
        detailsRow->addStretch(1);
        column->addLayout(detailsRow);
    }

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(16);
    lines->setVerticalSpacing(4);
    // Only the text column stretches; the three figure columns keep their natural width.
    lines->setColumnStretch(0, 1);
    const std::string_view headings[] = {texts::invoiceLine, texts::hours, texts::unitPrice, texts::lineAmount};
    for (int c = 0; c < 4; ++c) {
        auto* heading = makeLabel(translate(headings[c]), "metricLabel", card);
        // The first heading keeps the default alignment over the line texts; the other three align
        // trailing, like the figures under them.
        if (c > 0)
            heading->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        lines->addWidget(heading, 0, c);
    }
    // Row 0 holds the headings, so lines start at row 1, and after the loop row is the first free
    // row, which the subtotal takes: with three lines the subtotal lands in row 4.
    int row = 1;
    for (const InvoiceLine& line : draft.lines) {
        auto* text = makeLabel(lineText(line), "body", card);
        text->setObjectName(QStringLiteral("draftLine"));
        lines->addWidget(text, row, 0);
        lines->addWidget(figure(line.quantity, card), row, 1);
        lines->addWidget(figure(line.unitPrice, card), row, 2);
        lines->addWidget(figure(line.amount, card), row, 3);
        ++row;
    }
    // Across the three left columns, so that a long word for it never widens the first.
    lines->addWidget(makeLabel(translate(texts::subtotal), "amount", card), row, 0, 1, 3);
    QLabel* subtotal = figure(draft.subtotal, card, "amount");
    subtotal->setObjectName(QStringLiteral("draftSubtotal"));
    lines->addWidget(subtotal, row, 3);
    column->addLayout(lines);

    // The difference note shows only when the draft carries a difference, together with the
    // analysis value it was measured against.
    if (draft.differenceFromAnalysis) {
        column->addWidget(makeLabel(
            translate(texts::subtotalDifference,
                {{"difference", toQString(*draft.differenceFromAnalysis)}, {"value", toQString(draft.analysisValue)}}),
            "note", card));
    }
    // Entries without a rate are counted per draft; the warning gives their count and hours.
    if (draft.withoutRate.entries > 0) {
        auto* note = makeLabel(
            translate(texts::withoutRateNote,
                {{"n", QString::number(draft.withoutRate.entries)}, {"hours", toQString(draft.withoutRate.hours)}}),
            "warning", card);
        note->setObjectName(QStringLiteral("draftWithoutRate"));
        column->addWidget(note);
    }
    return card;
}

} // namespace

// Lays out the header, grouping row, actions, issue area and cards layout inside a scroll area,
// then shows the current drafts. The page stays subscribed to the workspace's changed signal.
InvoiceDraftsPage::InvoiceDraftsPage(Workspace& workspace, const ScreenServices& services, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , services_(services)
{
    setObjectName(QStringLiteral("invoiceDraftsPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // The header's close action asks the workspace to close the drafts instead of hiding this
    // widget directly.
    page->addWidget(makePageHeader(this, QStringLiteral("invoiceDrafts"), translate(texts::invoiceDrafts),
        [this] { workspace_.closeInvoiceDrafts(); }));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport width, so the flow layout wraps the buttons instead of
    // scrolling sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes no focus, so tabbing goes straight to the controls inside it.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroll->viewport());
    content->setObjectName(QStringLiteral("invoiceDraftsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 32);
    column->setSpacing(14);

    auto* groupingRow = new QHBoxLayout;
    groupingRow->setSpacing(10);
    auto* groupingLabel = makeLabel(translate(texts::invoiceLineGrouping), "fieldLabel", content, false);
    auto* grouping = new Dropdown(content);
    grouping->setObjectName(QStringLiteral("invoiceGrouping"));
    grouping->setAccessibleName(groupingLabel->text());
    groupingLabel->setBuddy(grouping);
    // Each entry stores its grouping as int data, so the current entry is found and read back by
    // value, not by position.
    for (const LineGrouping choice : lineGroupings)
        grouping->addItem(translate(groupingText(choice)), static_cast<int>(choice));
    grouping->setCurrentIndex(grouping->findData(static_cast<int>(workspace_.invoiceGrouping())));
    // activated fires only on a user choice, so setting the index above does not write the
    // grouping back into the workspace.
    connect(grouping, &QComboBox::activated, this, [this, grouping](int index) {
        workspace_.setInvoiceGrouping(static_cast<LineGrouping>(grouping->itemData(index).toInt()));
    });
    groupingRow->addWidget(groupingLabel);
    groupingRow->addWidget(grouping);
    groupingRow->addStretch(1);
    column->addLayout(groupingRow);

    auto* actionsRow = new QWidget(content);
    auto* actions = new FlowLayout(actionsRow, 8);
    const Theme& theme = currentTheme();
    auto* csv
        = new QPushButton(glyphIcon(Glyph::download, theme.onSurface, 18), translate(texts::saveInvoiceLines), content);
    csv->setObjectName(QStringLiteral("saveInvoiceLinesButton"));
    csv->setCursor(Qt::PointingHandCursor);
    auto* pages = new QPushButton(
        glyphIcon(Glyph::print, theme.onPrimaryContainer, 18), translate(texts::printableInvoices), content);
    pages->setObjectName(QStringLiteral("printableInvoicesButton"));
    pages->setProperty("role", QStringLiteral("tonal"));
    pages->setCursor(Qt::PointingHandCursor);
    actions->addWidget(pages);
    actions->addWidget(csv);
    // The issue button is added only if the workspace has a book when the page is built; later
    // changes neither add nor remove it.
    if (workspace_.hasBook()) {
        auto* issue = new QPushButton(translate(book_page_texts::issueInvoices), content);
        issue->setObjectName(QStringLiteral("issueInvoicesButton"));
        issue->setProperty("role", QStringLiteral("tonal"));
        issue->setCursor(Qt::PointingHandCursor);
        actions->addWidget(issue);
        connect(issue, &QPushButton::clicked, this, &InvoiceDraftsPage::askToIssue);
    }
    column->addWidget(actionsRow);
    // askToIssue fills this area, which sits between the actions and the cards.
    issueArea_ = new QVBoxLayout;
    column->addLayout(issueArea_);
    // The drafts of the moment the button is pressed, through the one save path.
    connect(csv, &QPushButton::clicked, this, [this] {
        if (const auto drafts = workspace_.invoiceDrafts()) {
            const ResultTable lines = invoiceLinesTable(*drafts);
            saveExport(this, csvFileName(lines), tableToCsv(lines), csvSavedMessage(lines), services_.exportServices());
        }
    });
    // Like the CSV button, this reads the drafts when clicked and does nothing when there are
    // none.
    connect(pages, &QPushButton::clicked, this, [this] {
        if (const auto drafts = workspace_.invoiceDrafts()) {
            saveExport(this, invoicePagesFileName, buildInvoicePages(*drafts), invoicePagesSavedMessage,
                services_.exportServices());
        }
    });

    cards_ = new QVBoxLayout;
    cards_->setSpacing(12);
    column->addLayout(cards_);
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    // Every workspace change reaches rebuildCards, which returns early while the drafts object is
    // unchanged.
    connect(&workspace, &Workspace::changed, this, &InvoiceDraftsPage::rebuildCards);
    rebuildCards();
}

void InvoiceDraftsPage::rebuildCards()
{
    // Drafts are compared by pointer. A change that keeps the same shared object keeps the cards,
    // while a new object rebuilds them even with equal contents. The count test lets the first
    // call build the cards.
    const auto& drafts = workspace_.invoiceDrafts();
    if (drafts == shownDrafts_ && cards_->count() > 0)
        return;
    shownDrafts_ = drafts;
    // Old widgets are hidden at once and deleted later from the event loop, so nothing stays
    // visible while deletion waits, and nothing is destroyed inside the signal that called this.
    while (QLayoutItem* item = cards_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // New widgets are parented to the scroll content, the widget whose layout holds cards_.
    QWidget* content = cards_->parentWidget();
    if (drafts) {
        for (const InvoiceDraft& draft : drafts->drafts) {
            std::function<void()> openDetails;
            // The client name is captured by value, so the action does not depend on the draft,
            // which shownDrafts_ releases on the next rebuild.
            if (workspace_.hasBook())
                openDetails = [this, client = draft.client] {
                    auto* dialog = new ClientDetailsDialog(workspace_, client, this);
                    dialog->setAttribute(Qt::WA_DeleteOnClose);
                    // The dialog deletes itself when closed; open shows it window-modal and
                    // returns at once.
                    dialog->open();
                };
            cards_->addWidget(draftCard(draft, content, openDetails));
        }
        // With no drafts, an empty-state line takes the cards' place, and the notes below still
        // follow it.
        if (drafts->drafts.empty())
            cards_->addWidget(makeLabel(translate(texts::noDraftsText), "secondary", content));
        if (drafts->withoutClient.count.entries > 0) {
            auto* note = makeLabel(translate(texts::withoutClientNote,
                                       {{"n", QString::number(drafts->withoutClient.count.entries)},
                                           {"hours", toQString(drafts->withoutClient.count.hours)},
                                           {"value", toQString(drafts->withoutClient.value)}}),
                "warning", content);
            note->setObjectName(QStringLiteral("draftsWithoutClient"));
            cards_->addWidget(note);
        }
        // The caution note ends the list whenever drafts exist; without drafts the area stays
        // empty.
        cards_->addWidget(makeLabel(translate(texts::draftCautionText), "note", content));
    }
    // The focus chain is ordered again because the cards and their buttons were replaced.
    orderFocusChain(this);
}

void InvoiceDraftsPage::askToIssue()
{
    // Any earlier confirmation or refusal is removed first, so pressing the issue button again
    // shows only the new plan.
    while (QLayoutItem* item = issueArea_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QWidget* content = issueArea_->parentWidget();
    // The date is taken once; the planned numbers and the confirm action both use it, even if
    // confirm is pressed later.
    const CalendarDate issueDate = todayOf(services_);
    const IssuePlan plan = workspace_.planIssue(issueDate);
    QFrame* box = makeCard(content);
    box->setObjectName(QStringLiteral("issueConfirmation"));
    auto* column = new QVBoxLayout(box);
    // A refusal shows only its reason, with no buttons.
    if (plan.refusal) {
        auto* refusal = makeLabel(toQString(*plan.refusal), "warning", box);
        refusal->setObjectName(QStringLiteral("issueRefusal"));
        column->addWidget(refusal);
        issueArea_->addWidget(box);
        orderFocusChain(this);
        return;
    }
    QString numbers;
    // Numbers are joined with ", ", so three planned numbers 7, 8 and 9 read "7, 8, 9".
    for (const std::string& number : plan.numbers)
        numbers += (numbers.isEmpty() ? QString() : QStringLiteral(", ")) + toQString(number);
    column->addWidget(makeLabel(translate(book_page_texts::issueConfirmation, {{"numbers", numbers}}), "body", box));
    auto* buttons = new QHBoxLayout;
    auto* confirm = new QPushButton(translate(book_page_texts::issue), box);
    confirm->setObjectName(QStringLiteral("confirmIssueButton"));
    confirm->setProperty("role", QStringLiteral("tonal"));
    auto* keep = new QPushButton(translate(book_page_texts::keepAsDrafts), box);
    keep->setObjectName(QStringLiteral("keepDraftsButton"));
    buttons->addWidget(confirm);
    buttons->addWidget(keep);
    buttons->addStretch(1);
    column->addLayout(buttons);
    issueArea_->addWidget(box);
    connect(confirm, &QPushButton::clicked, this, [this, issueDate] { workspace_.issueInvoices(issueDate); });
    // Keep removes only this box, and uses it as the connection's context; the drafts stay as they
    // are.
    connect(keep, &QPushButton::clicked, box, [box] {
        box->hide();
        box->deleteLater();
    });
    orderFocusChain(this);
    // Focus goes to confirm after the chain is ordered, so the keyboard starts on the choice just
    // shown.
    confirm->setFocus();
}

} // namespace tallyline
