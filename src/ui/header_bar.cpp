/*
 * Builds the header row and keeps the list of header actions, which it renders into one container
 * either as a row of buttons (wide) or as a single "More" menu (narrow). setWide rebuilds only
 * when the width class changes, and each rebuild first retires every direct child of the
 * container, so buttons do not pile up. Each connection captures its own copy of the action's
 * std::function rather than a reference into actions_.
 */
#include "ui/header_bar.h"

#include "i18n/language_menu_button.h"
#include "i18n/translations.h"
#include "qt_support/retire_widget.h"
#include "ui/eliding_label.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widget_helpers.h"
#include "update/update_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tallyline {

namespace {

QWidget* makeBrandBadge(QWidget* parent)
{
    auto* badge = new QLabel(parent);
    badge->setObjectName(QStringLiteral("brandBadge"));
    badge->setFixedSize(32, 32);
    badge->setAlignment(Qt::AlignCenter);
    // The badge colour comes from brandBlue, not from the theme; the glyph is white and takes 20
    // of the badge's 32 pixels.
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(brandBlue.name()));
    badge->setPixmap(glyphPixmap(Glyph::timer, Qt::white, 20));
    return badge;
}

} // namespace

HeaderBar::HeaderBar(std::vector<HeaderAction> actions, bool wide, QWidget* parent)
    : QFrame(parent)
    , actions_(std::move(actions))
    , wide_(wide)
{
    setObjectName(QStringLiteral("headerBar"));
    setProperty("role", QStringLiteral("header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(makeBrandBadge(this));

    auto* titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(0);
    auto* name = new ElidingLabel(QStringLiteral("Tallyline"), this);
    name->setObjectName(QStringLiteral("appName"));
    name->setProperty("role", QStringLiteral("brand"));
    alignLeading(name);
    titleBlock->addWidget(name);
    auto* byline = makeLabel(QStringLiteral("by corvane"), "small", this, false);
    byline->setObjectName(QStringLiteral("byline"));
    titleBlock->addWidget(byline);
    // Stretch factor 1 gives the title block the spare width and pushes the controls after it to
    // the trailing edge.
    row->addLayout(titleBlock, 1);

    row->addWidget(new UpdateButton(QStringLiteral("tallyline"), this));
    auto* language = new LanguageMenuButton(this);
    language->setIconSize(QSize(22, 22));
    row->addWidget(language);
    actionsBox_ = new QWidget(this);
    auto* actionsRow = new QHBoxLayout(actionsBox_);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->setSpacing(4);
    row->addWidget(actionsBox_);
    // Fills the container once before the first show; later, setWide fills it again only on a
    // change.
    placeActions();
}

void HeaderBar::setWide(bool wide)
{
    // Same width class: the existing buttons stay, keeping their focus and state.
    if (wide == wide_)
        return;
    wide_ = wide;
    placeActions();
}

void HeaderBar::placeActions()
{
    auto* row = static_cast<QHBoxLayout*>(actionsBox_->layout());
    // Only direct children are retired; the "More" menu is a child of its button, not of the
    // container.
    for (QWidget* old : actionsBox_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        retireWidget(row, old);
    if (wide_) {
        for (const HeaderAction& action : actions_) {
            // An action with an icon becomes an icon button whose label serves as tooltip and
            // accessible name; otherwise the label is the button's text.
            if (action.icon) {
                auto* button = new QToolButton(actionsBox_);
                // The object name carries the label, so two actions with the same label give
                // buttons with the same name.
                button->setObjectName(QStringLiteral("headerAction-") + action.label);
                button->setIcon(*action.icon);
                button->setIconSize(QSize(22, 22));
                button->setToolTip(action.label);
                button->setAccessibleName(action.label);
                button->setCursor(Qt::PointingHandCursor);
                connect(button, &QToolButton::clicked, this, [handler = action.handler] { handler(); });
                row->addWidget(button);
            } else {
                auto* button = new QPushButton(action.label, actionsBox_);
                button->setObjectName(QStringLiteral("headerAction-") + action.label);
                button->setProperty("role", QStringLiteral("text"));
                button->setCursor(Qt::PointingHandCursor);
                connect(button, &QPushButton::clicked, this, [handler = action.handler] { handler(); });
                row->addWidget(button);
            }
        }
        return;
    }
    auto* more = new QToolButton(actionsBox_);
    more->setObjectName(QStringLiteral("moreButton"));
    more->setIcon(glyphIcon(Glyph::more, currentTheme().onSurface, 22));
    more->setIconSize(QSize(22, 22));
    more->setToolTip(translate("More"));
    more->setAccessibleName(more->toolTip());
    // InstantPopup opens the menu on press, since the button has no action of its own.
    more->setPopupMode(QToolButton::InstantPopup);
    more->setCursor(Qt::PointingHandCursor);
    auto* menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("moreMenu"));
    for (const HeaderAction& action : actions_) {
        // The menu shows menuLabel when one is given, e.g. "Load sample" for the action labelled
        // "Sample" on the wide bar, and the plain label otherwise.
        QAction* entry = menu->addAction(action.menuLabel.value_or(action.label));
        // Queued: a handler may rebuild the page that holds this menu.
        connect(
            entry, &QAction::triggered, this, [handler = action.handler] { handler(); }, Qt::QueuedConnection);
    }
    more->setMenu(menu);
    row->addWidget(more);
}

} // namespace tallyline
