#pragma once

// The outermost element of the interface: everything below it is built by one
// function, and built afresh, in the new language, whenever the language changes.

#include "i18n/language_state.h"

#include <QPointer>
#include <QTranslator>
#include <QWidget>

#include <functional>

namespace tallyline {

class LanguageScope final : public QWidget {
    Q_OBJECT

public:
    // Gets the scope as the parent: content built in its place is polished once, where a
    // finished tree moved in afterwards would be polished again.
    using Build = std::function<QWidget*(QWidget* parent)>;

    // Hands the current language to Qt (direction, locale, Qt's own texts) before each
    // build, so the widgets are created in it.
    explicit LanguageScope(Build build, QWidget* parent = nullptr, LanguageState& state = LanguageState::global());

    // What the last build returned.
    QWidget* content() const;

private:
    void rebuild();

    Build build_;
    LanguageState& state_;
    QTranslator qtTranslator_;
    QPointer<QWidget> content_;
};

} // namespace tallyline
