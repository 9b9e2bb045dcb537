/*
 * Shows the workspace's result in a scroll area and, on each workspace change, rebuilds only as
 * much as needed. rebuild compares the result, finding filter and table index with what the
 * content was built for. A new result, or the first call, replaces the whole page through
 * showResult or showEmptyState. The same result only re-syncs the findings, swaps the table
 * section or refreshes its rows, through the findings_, table_ and tableSlot_ pointers that
 * showResult recorded.
 */
#include "ui/results_panel.h"

#include "export/export_actions.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/retire_widget.h"
#include "ui/findings_section.h"
#include "ui/flow_layout.h"
#include "ui/icons.h"
#include "ui/metric_grid.h"
#include "ui/table_section.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace tallyline {

ResultsPanel::ResultsPanel(Workspace& workspace, const ScreenServices& services, QWidget* parent)
    : QScrollArea(parent)
    , workspace_(workspace)
    , services_(services)
{
    setObjectName(QStringLiteral("resultsPanel"));
    // The content widget follows the viewport's size, so each page is laid out to the visible
    // width.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not a stop of its own on the Tab chain: it scrolls to whichever control has focus,
    // and the table's arrow keys move it too.
    setFocusPolicy(Qt::NoFocus);
    connect(&workspace, &Workspace::changed, this, &ResultsPanel::rebuild);
    rebuild();
}

void ResultsPanel::rebuild()
{
    const auto& result = workspace_.result();
    // built_ tells the first call apart from a later call with no result, because a null
    // shownResult_ equals a null result in both cases.
    const bool sameResult = built_ && result == shownResult_;
    // Same result: update in place, so the search box keeps its text and focus.
    if (sameResult && result) {
        if (findings_ && workspace_.findingFilter() != shownFilter_)
            findings_->sync();
        shownFilter_ = workspace_.findingFilter();
        // A different table index needs a new section; the old one is handed to retireWidget from
        // tableSlot_, and a fresh one goes into the same slot.
        if (table_ && workspace_.tableIndex() != shownTableIndex_) {
            retireWidget(tableSlot_, table_);
            table_ = new TableSection(workspace_, content_);
            tableSlot_->addWidget(table_);
        } else if (table_) {
            // Same table: only its rows follow the search.
            table_->syncRows();
        }
        shownTableIndex_ = workspace_.tableIndex();
        return;
    }
    // Still no result: the empty state already on screen stays.
    if (sameResult)
        return;
    built_ = true;
    shownResult_ = result;
    shownFilter_ = workspace_.findingFilter();
    shownTableIndex_ = workspace_.tableIndex();
    // setWidget deletes the old content, so these pointers are cleared before they can dangle; the
    // empty state sets neither.
    findings_ = nullptr;
    table_ = nullptr;
    if (result)
        showResult();
    else
        showEmptyState();
}

void ResultsPanel::focusResult()
{
    // The summary is no stop of the Tab chain, yet it can hold the focus it is given:
    // Tab then goes on from the top of the result.
    if (auto* summary = widget() ? widget()->findChild<QLabel*>(QStringLiteral("summary")) : nullptr) {
        summary->setFocus(Qt::OtherFocusReason);
        ensureWidgetVisible(summary);
    }
}

void ResultsPanel::showEmptyState()
{
    content_ = new QWidget(viewport());
    content_->setObjectName(QStringLiteral("resultsEmpty"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(10);
    // A stretch of 1 above and 2 below puts the icon and texts a little above the middle.
    column->addStretch(1);
    auto* icon = new QLabel(content_);
    icon->setPixmap(glyphPixmap(Glyph::timer, currentTheme().secondaryText, 56));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = makeLabel(translate("Your results will appear here"), "emptyTitle", content_);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = makeLabel(translate("Add your file, check the options and run.\nTry \"Sample\" to see how it works."),
        "secondary", content_);
    hint->setObjectName(QStringLiteral("emptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addStretch(2);
    setWidget(content_);
}

void ResultsPanel::showResult()
{
    const std::shared_ptr<const AnalysisResult> result = workspace_.result();
    // Made in the viewport that shows it: a page made apart and moved in has the style
    // sheet applied once more to each of its widgets, an eighth of the cost of the page.
    content_ = new QWidget(viewport());
    content_->setObjectName(QStringLiteral("resultsContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(24, 24, 24, 32);
    column->setSpacing(16);

    column->addWidget(new MetricGrid(result->metrics, content_));

    // Sentences join with a space, except after an ideographic full stop ("。"), which
    // Chinese and Japanese follow with no space.
    QString summaryText = result->summaryText.empty() ? translate(result->summary) : QString();
    for (const KeyedText& sentence : result->summaryText) {
        // No space goes before the first sentence; a sentence ending in "." gets a space before
        // the next one, and one ending in "。" gets none.
        if (!summaryText.isEmpty() && !summaryText.endsWith(QChar(0x3002)))
            summaryText += QLatin1Char(' ');
        summaryText += translatedText(sentence, {});
    }
    auto* summary = makeLabel(summaryText, "body", content_);
    summary->setObjectName(QStringLiteral("summary"));
    column->addWidget(summary);

    auto* actionsRow = new QWidget(content_);
    actionsRow->setObjectName(QStringLiteral("exportActions"));
    auto* actions = new FlowLayout(actionsRow, 8);
    const Theme& theme = currentTheme();
    auto* report = new QPushButton(
        glyphIcon(Glyph::print, theme.onPrimaryContainer, 18), QStringLiteral("Printable report"), content_);
    report->setObjectName(QStringLiteral("reportButton"));
    report->setProperty("role", QStringLiteral("tonal"));
    report->setCursor(Qt::PointingHandCursor);
    actions->addWidget(report);
    auto* drafts = new QPushButton(
        glyphIcon(Glyph::print, theme.onPrimaryContainer, 18), translate(texts::invoiceDrafts), content_);
    drafts->setObjectName(QStringLiteral("invoiceDraftsButton"));
    drafts->setProperty("role", QStringLiteral("tonal"));
    drafts->setCursor(Qt::PointingHandCursor);
    actions->addWidget(drafts);
    connect(drafts, &QPushButton::clicked, this, [this] { workspace_.openInvoiceDrafts(); });
    connect(report, &QPushButton::clicked, this, [this] {
        // The result of the moment the button is pressed, whatever runs later.
        if (const auto current = workspace_.result())
            exportReport(this, *current, services_.clock, services_.exportServices());
    });
    // CSV acts on the selected table, so it is offered only when the result has tables.
    if (!result->tables.empty()) {
        auto* csv
            = new QPushButton(glyphIcon(Glyph::download, theme.onSurface, 18), QStringLiteral("Export CSV"), content_);
        csv->setObjectName(QStringLiteral("csvButton"));
        csv->setCursor(Qt::PointingHandCursor);
        actions->addWidget(csv);
        connect(csv, &QPushButton::clicked, this, [this] {
            // Read at the moment of the click; with no selected table, the click does nothing.
            if (const auto table = workspace_.selectedTable())
                exportCsv(this, *table, services_.exportServices());
        });
    }
    column->addWidget(actionsRow);

    if (!result->findings.empty()) {
        column->addSpacing(4);
        findings_ = new FindingsSection(workspace_, content_);
        column->addWidget(findings_);
    }
    if (!result->tables.empty()) {
        column->addSpacing(4);
        // A layout of its own holds the table section, so a later table change can swap the widget
        // at the same place in the column.
        tableSlot_ = new QVBoxLayout;
        tableSlot_->setContentsMargins(0, 0, 0, 0);
        table_ = new TableSection(workspace_, content_);
        tableSlot_->addWidget(table_);
        column->addLayout(tableSlot_);
    }
    // Takes the spare height, so the sections stay at the top when the page is shorter than the
    // viewport.
    column->addStretch(1);
    setWidget(content_);
}

} // namespace tallyline
