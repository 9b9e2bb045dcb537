#pragma once

// The header's language control: a translate icon that opens a menu of the languages
// by their own names, the active one checked.

#include "i18n/language_state.h"

#include <QToolButton>

class QMenu;

namespace tallyline {

class LanguageMenuButton final : public QToolButton {
    Q_OBJECT

public:
    // Hidden, taking no room, until the translations are initialised: before that the
    // menu could offer a choice the start-up step would then overrule.
    explicit LanguageMenuButton(QWidget* parent = nullptr, LanguageState& state = LanguageState::global());

    QMenu* languageMenu() const;

private:
    void markCurrentLanguage();

    LanguageState& state_;
    QMenu* menu_ = nullptr;
};

} // namespace tallyline
