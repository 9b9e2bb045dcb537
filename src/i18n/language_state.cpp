#include "i18n/language_state.h"

#include "qt_support/qt_text.h"

#include <QPointer>
#include <QTimer>

namespace tallyline {

LanguageState::LanguageState(LanguageServices services, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
{ }

LanguageState& LanguageState::global()
{
    static LanguageState state;
    return state;
}

void LanguageState::setServices(LanguageServices services)
{
    services_ = std::move(services);
}

QString LanguageState::translate(const QString& text, const TranslationValues& values) const
{
    if (!lookupInstalled_)
        return fillPlaceholders(text, values);
    return translateWith(table_, current_, text, values);
}

QString LanguageState::translate(std::string_view utf8Text, const TranslationValues& values) const
{
    return translate(toQString(utf8Text), values);
}

QString LanguageState::translate(const CountedText& text, const TranslationValues& values) const
{
    // Until the lookup is installed, the table is empty and the language English.
    return translateWith(table_, current_, toQString(text.key), values, toQString(text.englishOne));
}

QString LanguageState::currentLanguage() const
{
    return current_;
}

bool LanguageState::isInitialised() const
{
    return initialised_;
}

TranslationTable LanguageState::readTable(const Language& language) const
{
    if (language.code == u"en" || !services_.assets)
        return {};
    const auto bytes = services_.assets->read(QStringLiteral("assets/l10n/") + language.code + QStringLiteral(".json"));
    if (!bytes)
        return {};
    return parseTranslationTable(*bytes).value_or(TranslationTable{});
}

void LanguageState::loadLanguage(const QString& code)
{
    lookupInstalled_ = true;
    const Language& language = languageOrEnglish(code);
    // Table and code change together, with nothing in between, so a listener never
    // sees the texts of one language under the code of another.
    table_ = readTable(language);
    if (current_ != language.code) {
        current_ = language.code;
        emit currentLanguageChanged(current_);
    }
}

void LanguageState::setLanguage(const QString& code)
{
    loadLanguage(code);
    if (services_.storage)
        services_.storage->write(languageStorageKey, current_);
}

void LanguageState::initTranslations(std::function<void()> ready)
{
    lookupInstalled_ = true;
    initialised_ = true;

    // The storage's answer and the time limit race; whichever comes first decides.
    auto decided = std::make_shared<bool>(false);
    auto decide = [this, guard = QPointer<LanguageState>(this), decided, ready](std::optional<QString> stored) {
        if (!guard || *decided)
            return;
        *decided = true;
        // Nothing ever stores an empty code, so an empty text can only be a store
        // reporting a missing key that way.
        const bool hasStored = stored && !stored->isEmpty();
        loadLanguage(hasStored ? *stored : detectSystemLanguage(services_.preferredLocales()));
        if (ready)
            ready();
    };

    if (!services_.storage) {
        decide(std::nullopt);
        return;
    }
    QTimer::singleShot(services_.storageReadLimit, this, [decide] { decide(std::nullopt); });
    services_.storage->read(languageStorageKey, decide);
}

} // namespace tallyline
