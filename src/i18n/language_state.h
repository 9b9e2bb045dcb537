#pragma once

// The process-wide language state: the active language (observable), its translation
// table, and the steps that change them.

#include "analysis/counted_text.h"
#include "i18n/asset_bundle.h"
#include "i18n/language.h"
#include "i18n/language_detection.h"
#include "i18n/secure_storage.h"
#include "i18n/translate_text.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

namespace tallyline {

// The secure-storage key of the chosen language; its value is a language code.
inline const QString languageStorageKey = QStringLiteral("crv.lang.v1");

// Where the state reads and keeps things. Every service is optional and fails
// silently: without assets every language shows English texts, without storage the
// choice lasts for this run only.
struct LanguageServices {
    std::shared_ptr<SecureStorage> storage = nullptr;
    std::shared_ptr<AssetBundle> assets = nullptr;
    std::function<QStringList()> preferredLocales = systemPreferredLocales;
    // A store that never answers must not hold up start-up (a locked desktop keyring
    // waits for a password prompt); after this long it counts as holding nothing.
    std::chrono::milliseconds storageReadLimit{2000};
};

class LanguageState final : public QObject {
    Q_OBJECT

public:
    explicit LanguageState(LanguageServices services = {}, QObject* parent = nullptr);

    // The one instance the screens use; it lives until the program ends.
    static LanguageState& global();

    void setServices(LanguageServices services);

    // Until the lookup is installed (by initTranslations or loadLanguage) only the
    // placeholders are filled.
    QString translate(const QString& text, const TranslationValues& values = {}) const;
    QString translate(std::string_view utf8Text, const TranslationValues& values = {}) const;
    // A text with a count: the form "{n}" takes, in English too.
    QString translate(const CountedText& text, const TranslationValues& values) const;

    // The code of the active language, "en" at first.
    QString currentLanguage() const;

    // Set by initTranslations; the language menu shows itself only then.
    bool isInitialised() const;

    // Makes a language current: codes that are not supported become English; a
    // missing or malformed translation file gives English texts, but the language is
    // active all the same, so the writing direction and Qt's own texts follow it.
    void loadLanguage(const QString& code);

    // The language menu's action: loads the language, then keeps its code in the
    // secure storage, ignoring any failure of the store.
    void setLanguage(const QString& code);

    // Start-up: the stored language, else the first supported system language, else
    // English. `ready` is called once the language is loaded, on the UI thread.
    void initTranslations(std::function<void()> ready);

signals:
    // Emitted when the active code changes; loading the active language again is silent.
    void currentLanguageChanged(const QString& code);

private:
    TranslationTable readTable(const Language& language) const;

    LanguageServices services_;
    QString current_ = QStringLiteral("en");
    TranslationTable table_;
    bool lookupInstalled_ = false;
    bool initialised_ = false;
};

} // namespace tallyline
