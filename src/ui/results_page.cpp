#include "ui/results_page.h"

#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "qt_support/qt_text.h"
#include "ui/focus_chain.h"
#include "ui/icons.h"
#include "ui/results_panel.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "workspace/workspace.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

namespace tallyline {

ResultsPage::ResultsPage(Workspace& workspace, const ScreenServices& services, std::function<void()> back,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("resultsPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("resultsPageHeader"));
    header->setProperty("role", QStringLiteral("header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 8, 16, 8);
    row->setSpacing(8);
    auto* backButton = new QToolButton(header);
    backButton->setObjectName(QStringLiteral("backButton"));
    // The arrow points to where the reading starts, so it turns round right to left.
    QPixmap arrow = glyphPixmap(Glyph::back, currentTheme().onSurface, 22);
    if (layoutDirection() == Qt::RightToLeft)
        arrow = arrow.transformed(QTransform::fromScale(-1, 1));
    backButton->setIcon(QIcon(arrow));
    backButton->setIconSize(QSize(22, 22));
    backButton->setCursor(Qt::PointingHandCursor);
    backButton->setToolTip(translate(texts::back));
    backButton->setAccessibleName(backButton->toolTip());
    row->addWidget(backButton);
    auto* title = makeLabel(toQString(workspace.descriptor().resultsTitle), "heading", header, false);
    title->setObjectName(QStringLiteral("resultsPageTitle"));
    row->addWidget(title, 1);
    column->addWidget(header);
    panel_ = new ResultsPanel(workspace, services, this);
    column->addWidget(panel_, 1);
    connect(backButton, &QToolButton::clicked, this, [back = std::move(back)] { back(); });
    orderFocusChain(this);
    connect(&workspace, &Workspace::changed, this, [this] { orderFocusChain(this); });
}

void ResultsPage::focusResult()
{
    panel_->focusResult();
}

} // namespace tallyline
