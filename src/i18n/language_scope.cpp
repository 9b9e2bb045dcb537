/*
 * Keeps the scope's content built in the current language: the constructor builds once, and each
 * language change applies Qt's language, adds the newly built content to the zero-margin layout
 * and only then retires the previous content.
 */
#include "i18n/language_scope.h"

#include "i18n/toolkit_language.h"
#include "qt_support/retire_widget.h"

#include <QVBoxLayout>

namespace tallyline {

LanguageScope::LanguageScope(Build build, QWidget* parent, LanguageState& state)
    : QWidget(parent)
    , build_(std::move(build))
    , state_(state)
{
    setObjectName(QStringLiteral("languageScope"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
    connect(&state_, &LanguageState::currentLanguageChanged, this, &LanguageScope::rebuild);
}

QWidget* LanguageScope::content() const
{
    return content_;
}

void LanguageScope::rebuild()
{
    applyToolkitLanguage(languageOrEnglish(state_.currentLanguage()), qtTranslator_);

    // Held aside so the old content is retired only after the new one is in the layout; on the
    // first build it is null.
    QWidget* previous = content_;
    content_ = build_(this);
    layout()->addWidget(content_);
    // The change usually comes from a menu inside the old content.
    if (previous)
        retireWidget(layout(), previous);
}

} // namespace tallyline
