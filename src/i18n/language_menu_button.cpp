#include "i18n/language_menu_button.h"

#include "i18n/translatable_texts.h"
#include "i18n/translate_icon.h"

#include <QMenu>

namespace tallyline {

LanguageMenuButton::LanguageMenuButton(QWidget* parent, LanguageState& state)
    : QToolButton(parent)
    , state_(state)
{
    setObjectName(QStringLiteral("languageMenuButton"));
    if (!state_.isInitialised()) {
        setVisible(false);
        setFixedSize(0, 0);
        return;
    }

    setAutoRaise(true);
    setIcon(translateIcon(palette().color(QPalette::ButtonText)));
    setIconSize(QSize(22, 22));
    setToolTip(state_.translate(texts::language));
    setAccessibleName(toolTip());

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("languageMenu"));
    // No exclusive action group: Qt draws those as radio buttons, and the menu shows a
    // check mark. The checks are set from the state instead.
    for (const Language& language : supportedLanguages()) {
        QAction* action = menu_->addAction(language.nativeName);
        action->setCheckable(true);
        action->setData(language.code);
        connect(action, &QAction::triggered, this, [this, code = language.code] {
            state_.setLanguage(code);
            markCurrentLanguage();
        });
    }
    // The check follows the state even when the language changed without a rebuild.
    connect(menu_, &QMenu::aboutToShow, this, &LanguageMenuButton::markCurrentLanguage);
    markCurrentLanguage();

    setMenu(menu_);
    setPopupMode(QToolButton::InstantPopup);
}

QMenu* LanguageMenuButton::languageMenu() const
{
    return menu_;
}

void LanguageMenuButton::markCurrentLanguage()
{
    for (QAction* action : menu_->actions())
        action->setChecked(action->data().toString() == state_.currentLanguage());
}

} // namespace tallyline
