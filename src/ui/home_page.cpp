/*
 * Places the header above a row that holds the input panel, a one-pixel divider and the results
 * panel, and switches between a wide and a narrow arrangement at wideLayoutFrom. Each switch goes
 * through applyLayout, which updates the header, the input column's width and the visibility of
 * the divider and results, then chains Tab again. A run started from the input panel ends by
 * moving the focus according to its outcome and the arrangement at that moment.
 */
#include "ui/home_page.h"

#include "i18n/book_page_texts.h"
#include "i18n/translations.h"
#include "ui/focus_chain.h"
#include "ui/header_bar.h"
#include "ui/icons.h"
#include "ui/input_panel.h"
#include "ui/results_panel.h"
#include "ui/theme.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace tallyline {

HomePage::HomePage(
    Workspace& workspace, const ScreenServices& services, std::function<void()> openResults, QWidget* parent)
    : QWidget(parent)
    , workspace_(workspace)
    , openResults_(std::move(openResults))
{
    setObjectName(QStringLiteral("homePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    std::vector<HeaderAction> actions{
        {.label = translate("Sample"),
            .handler = [this] { workspace_.loadSample(); },
            .menuLabel = QStringLiteral("Load sample")},
        {.label = translate("Start over"),
            .handler = [this] { workspace_.startOver(); },
            .icon = glyphIcon(Glyph::restart, currentTheme().onSurface, 22)},
        {.label = translate(book_page_texts::invoices),
            .handler = [this] { workspace_.openBookPage(BookPage::invoices); }},
        {.label = translate(book_page_texts::yourBusiness),
            .handler = [this] { workspace_.openBookPage(BookPage::business); }},
    };
    // The width before the first resize may not be the one shown; resizeEvent corrects wide_ once
    // the class changes.
    wide_ = width() >= wideLayoutFrom;
    header_ = new HeaderBar(std::move(actions), wide_, this);
    column->addWidget(header_);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("page"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    input_ = new InputPanel(
        workspace, services, [this] { run(); }, body);
    row->addWidget(input_);
    divider_ = new QFrame(body);
    divider_->setObjectName(QStringLiteral("divider"));
    divider_->setProperty("role", QStringLiteral("divider"));
    divider_->setFixedWidth(1);
    row->addWidget(divider_);
    results_ = new ResultsPanel(workspace, services, body);
    // Stretch 1: in the wide arrangement the results take all the width beyond the 440-pixel input
    // column.
    row->addWidget(results_, 1);
    column->addWidget(body, 1);
    applyLayout();
    // After the screens' own rebuilds, which are connected first.
    connect(&workspace, &Workspace::changed, this, [this] { orderFocusChain(this); });
}

void HomePage::resizeEvent(QResizeEvent*)
{
    // Only crossing 980 pixels rebuilds; going from 1000 to 1200 keeps wide_ and changes nothing.
    const bool wide = width() >= wideLayoutFrom;
    if (wide != wide_) {
        wide_ = wide;
        applyLayout();
    }
}

void HomePage::applyLayout()
{
    header_->setWide(wide_);
    if (wide_)
        input_->setFixedWidth(inputColumnWidth);
    else {
        // Narrow: the fixed width is cleared so the input panel fills the row while the results
        // are hidden.
        input_->setMinimumWidth(0);
        input_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    divider_->setVisible(wide_);
    results_->setVisible(wide_);
    // Chained again after every switch, because the header has just rebuilt its actions as buttons
    // or as a menu.
    orderFocusChain(this);
}

void HomePage::run()
{
    // The layout of the moment the run ends decides: a window narrowed during the run
    // has no column for the result, and one widened shows it beside the input.
    const QPointer<HomePage> self(this);
    workspace_.runAnalysis().then(this, [self](bool succeeded) {
        if (!self || !self->isVisible())
            return;
        // The focus follows the outcome: to the result, where it is shown, or to the error.
        if (!succeeded)
            self->input_->focusMessage();
        else if (self->wide_)
            self->results_->focusResult();
        else if (self->openResults_)
            self->openResults_();
    });
}

} // namespace tallyline
