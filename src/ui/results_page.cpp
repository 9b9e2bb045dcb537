/*
 * Stacks a page header with a back action above a ResultsPanel that fills the rest of the page.
 * The keyboard focus order is rebuilt after each workspace change so that it matches the current
 * widgets.
 */
#include "ui/results_page.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/focus_chain.h"
#include "ui/page_header.h"
#include "ui/results_panel.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QVBoxLayout>

namespace tallyline {

ResultsPage::ResultsPage(
    Workspace& workspace, const ScreenServices& services, std::function<void()> back, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("resultsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QFrame* header = makePageHeader(
        this, QStringLiteral("resultsPage"), toQString(workspace.descriptor().resultsTitle), std::move(back));
    column->addWidget(header);
    panel_ = new ResultsPanel(workspace, services, this);
    column->addWidget(panel_, 1);
    orderFocusChain(this);
    // The panel connected its rebuild to this signal first, and Qt calls slots in connection
    // order, so the chain is reordered after the new widgets exist.
    connect(&workspace, &Workspace::changed, this, [this] { orderFocusChain(this); });
}

void ResultsPage::focusResult()
{
    panel_->focusResult();
}

} // namespace tallyline
