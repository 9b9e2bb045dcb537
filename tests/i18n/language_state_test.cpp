/*
 * Tests LanguageState built with MemoryStorage and MemoryAssets: translate before any language is
 * loaded, the start-up language that initTranslations chooses, loadLanguage and its change signal,
 * and setLanguage, which also writes the choice to storage. Tables are read from
 * "assets/l10n/<code>.json"; a missing or malformed file still makes the code active but leaves
 * the English texts. initTranslations finishes later from the event loop, so its tests wait on the
 * ready callback with QTest::qWaitFor.
 */
#include "i18n/language_state.h"

#include "language_doubles.h"

#include <QSignalSpy>
#include <QTest>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tallyline;
using tallyline::test_support::MemoryAssets;
using tallyline::test_support::MemoryStorage;

namespace {

// Keys are English texts. The "{n} rows" entry is what turns "7 rows" into "7 Zeilen" in German;
// the Japanese table lacks it, so there "7 rows" comes back unchanged.
const QByteArray germanJson = R"({"Language": "Sprache", "{n} rows": "{n} Zeilen"})";
const QByteArray japaneseJson = R"({"Language": "言語"})";

// A fresh bundle per call, so the reads recorded in one case do not carry into the next.
std::shared_ptr<MemoryAssets> assetsWithGermanAndJapanese()
{
    auto assets = std::make_shared<MemoryAssets>();
    assets->files.insert("assets/l10n/de.json", germanJson);
    assets->files.insert("assets/l10n/ja.json", japaneseJson);
    return assets;
}

// Runs initTranslations and waits for it; returns how often `ready` was called.
int initialise(LanguageState& state)
{
    int readyCalls = 0;
    state.initTranslations([&] { ++readyCalls; });
    // EXPECT rather than ASSERT, so on a 5000 ms timeout the helper still returns 0 and the
    // caller's count check fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readyCalls > 0; }, 5000));
    return readyCalls;
}

} // namespace

TEST(LanguageState, BeforeAnyLanguageOnlyFillsPlaceholders)
{
    LanguageState state({.assets = assetsWithGermanAndJapanese()});
    EXPECT_EQ(state.currentLanguage(), "en");
    EXPECT_FALSE(state.isInitialised());
    // Placeholders are filled even without a table: {v} with 2 gives "Version 2".
    EXPECT_EQ(state.translate(QStringLiteral("Version {v}"), {{"v", 2}}), "Version 2");
    EXPECT_EQ(state.translate(QStringLiteral("3 rows")), "3 rows");
}

TEST(LanguageState, StartUpLanguage)
{
    enum class Store { none, answers, fails, neverAnswers };
    struct Case {
        const char* name;
        Store store;
        std::optional<QString> stored;
        QStringList systemLocales;
        QString started;
    };
    // A stored supported code wins; a stored unsupported one such as "xx" gives English without
    // asking the system, though de-DE is offered. Empty stored text, a failing store, a store
    // silent past the limit, or no store hand the choice to the system locales, where "in-ID"
    // counts as Indonesian.
    const Case cases[] = {
        {"stored choice wins over the system", Store::answers, "ja", {"de-DE"}, "ja"},
        {"stored code that is not supported starts in English", Store::answers, "xx", {"de-DE"}, "en"},
        {"nothing stored: the system's Indonesian under its old code", Store::answers, std::nullopt, {"in-ID"}, "id"},
        {"nothing stored: first supported system language", Store::answers, std::nullopt, {"de-CH", "ja"}, "de"},
        {"empty stored text counts as nothing", Store::answers, "", {"fr-FR"}, "fr"},
        {"unreadable store: the system decides", Store::fails, "ja", {"ko-KR"}, "ko"},
        {"silent store: the system decides after the limit", Store::neverAnswers, "ja", {"pt-BR"}, "pt"},
        {"no store at all", Store::none, std::nullopt, {"tr-TR"}, "tr"},
        {"no supported system language", Store::answers, std::nullopt, {"nl-NL"}, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto storage = std::make_shared<MemoryStorage>();
        if (c.stored)
            storage->values.insert(languageStorageKey, *c.stored);
        storage->reads = c.store == Store::fails ? MemoryStorage::Reads::fail
            : c.store == Store::neverAnswers     ? MemoryStorage::Reads::never
                                                 : MemoryStorage::Reads::answer;
        // Store::none passes no storage, so the MemoryStorage built above goes unused and its
        // written list stays empty. The 20 ms limit keeps the silent-store case short.
        LanguageState state({.storage = c.store == Store::none ? nullptr : storage,
            .assets = assetsWithGermanAndJapanese(),
            .preferredLocales = [locales = c.systemLocales] { return locales; },
            .storageReadLimit = std::chrono::milliseconds(20)});

        // ready must run exactly once, even when the store never answers.
        EXPECT_EQ(initialise(state), 1);
        EXPECT_TRUE(state.isInitialised());
        EXPECT_EQ(state.currentLanguage(), c.started);
        EXPECT_TRUE(storage->written.empty()) << "start-up stores nothing";
    }
}

// After the 20 ms limit the system's "de" is used; the store's late "ja" must neither change the
// language nor call ready again.
TEST(LanguageState, AnAnswerAfterTheLimitIsIgnored)
{
    auto storage = std::make_shared<MemoryStorage>();
    storage->reads = MemoryStorage::Reads::never;
    LanguageState state({.storage = storage,
        .assets = assetsWithGermanAndJapanese(),
        .preferredLocales = [] { return QStringList{"de"}; },
        .storageReadLimit = std::chrono::milliseconds(20)});
    int readyCalls = 0;
    state.initTranslations([&] { ++readyCalls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return readyCalls > 0; }, 5000));
    // The single read's callback is still held, so the test can answer it after the limit.
    ASSERT_EQ(storage->unanswered.size(), 1u);

    storage->unanswered.front()(QStringLiteral("ja"));
    // Runs anything the late answer may have queued before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(state.currentLanguage(), "de");
}

TEST(LanguageState, LoadingALanguage)
{
    struct Case {
        const char* name;
        QString code;
        QString active;
        QString language;
        QString rows;
    };
    // ar has no file, fr holds cut-off JSON and es a top-level array: each code still becomes
    // active but translates to English. "xx" resolves to en, and the en file is present yet must
    // never be read.
    const Case cases[] = {
        {"table found", "de", "de", "Sprache", "7 Zeilen"},
        {"file missing: active with English texts", "ar", "ar", "Language", "7 rows"},
        {"file malformed: active with English texts", "fr", "fr", "Language", "7 rows"},
        {"top level not an object", "es", "es", "Language", "7 rows"},
        {"unsupported code becomes English", "xx", "en", "Language", "7 rows"},
        {"English reads no file", "en", "en", "Language", "7 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto assets = assetsWithGermanAndJapanese();
        assets->files.insert("assets/l10n/fr.json", R"({"Language": "Langue",)");
        assets->files.insert("assets/l10n/es.json", R"(["Language", "Idioma"])");
        assets->files.insert("assets/l10n/en.json", R"({"Language": "never read"})");
        LanguageState state({.assets = assets});
        state.loadLanguage(c.code);
        EXPECT_EQ(state.currentLanguage(), c.active);
        EXPECT_EQ(state.translate(QStringLiteral("Language")), c.language);
        EXPECT_EQ(state.translate(QStringLiteral("7 rows")), c.rows);
        EXPECT_FALSE(assets->reads.contains("assets/l10n/en.json"));
    }
}

TEST(LanguageState, AnotherLanguageReplacesTheWholeTable)
{
    LanguageState state({.assets = assetsWithGermanAndJapanese()});
    state.loadLanguage("de");
    state.loadLanguage("ja");
    EXPECT_EQ(state.translate(QStringLiteral("Language")), QString::fromUtf8("言語"));
    // The German "{n} rows" entry went with the German table, so this stays English.
    EXPECT_EQ(state.translate(QStringLiteral("7 rows")), "7 rows");
    // English clears the table, as it reads no file.
    state.loadLanguage("en");
    EXPECT_EQ(state.translate(QStringLiteral("Language")), "Language");
}

TEST(LanguageState, NotifiesOnlyWhenTheCodeChanges)
{
    LanguageState state({.assets = assetsWithGermanAndJapanese()});
    QSignalSpy changes(&state, &LanguageState::currentLanguageChanged);

    // Trace: en to en sends nothing, de sends "de", de again nothing, "xx" resolves to en and
    // sends "en", en again nothing; two signals in all.
    state.loadLanguage("en");
    EXPECT_EQ(changes.count(), 0);
    state.loadLanguage("de");
    state.loadLanguage("de");
    state.loadLanguage("xx"); // English
    state.loadLanguage("en");
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), "de");
    EXPECT_EQ(changes.at(1).at(0).toString(), "en");
}

TEST(LanguageState, ChoosingALanguageStoresItsResolvedCode)
{
    struct Case {
        const char* name;
        QString chosen;
        QString stored;
    };
    // The stored text is the resolved code: "ur" has no file but is supported and is stored as is,
    // while "xx" is stored as "en".
    const Case cases[] = {
        {"supported", "ja", "ja"},
        {"file missing still stores", "ur", "ur"},
        {"unsupported stores English", "xx", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto storage = std::make_shared<MemoryStorage>();
        LanguageState state({.storage = storage, .assets = assetsWithGermanAndJapanese()});
        state.setLanguage(c.chosen);
        ASSERT_EQ(storage->written.size(), 1u);
        EXPECT_EQ(storage->written.front().first, "crv.lang.v1");
        EXPECT_EQ(storage->written.front().second, c.stored);
        EXPECT_EQ(state.currentLanguage(), c.stored);
    }
}

TEST(LanguageState, ChoosingTheActiveLanguageAgainStoresItWithoutANotification)
{
    auto storage = std::make_shared<MemoryStorage>();
    auto assets = assetsWithGermanAndJapanese();
    LanguageState state({.storage = storage, .assets = assets});
    state.setLanguage("de");
    QSignalSpy changes(&state, &LanguageState::currentLanguageChanged);
    // The same code is written again and its file read again, two reads of de.json in all, yet no
    // signal is sent, as the code does not change.
    state.setLanguage("de");
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(storage->written.size(), 2u);
    EXPECT_EQ(assets->reads.count("assets/l10n/de.json"), 2);
}

TEST(LanguageState, AStoreThatCannotWriteOrIsMissingLeavesTheChoiceForThisRun)
{
    auto refusing = std::make_shared<MemoryStorage>();
    refusing->writes = MemoryStorage::Writes::drop;
    // Writes::drop records the write but keeps nothing; the choice still applies for this run, and
    // so does one made with no storage at all.
    LanguageState withRefusingStore({.storage = refusing, .assets = assetsWithGermanAndJapanese()});
    withRefusingStore.setLanguage("de");
    EXPECT_EQ(withRefusingStore.currentLanguage(), "de");
    EXPECT_EQ(withRefusingStore.translate(QStringLiteral("Language")), "Sprache");

    LanguageState withoutStore({.assets = assetsWithGermanAndJapanese()});
    withoutStore.setLanguage("ja");
    EXPECT_EQ(withoutStore.currentLanguage(), "ja");
}

TEST(LanguageState, WithoutAssetsEveryLanguageShowsEnglish)
{
    // Default-constructed without assets: loadLanguage still sets the code, but translate returns
    // the source text.
    LanguageState state;
    state.loadLanguage("de");
    EXPECT_EQ(state.currentLanguage(), "de");
    EXPECT_EQ(state.translate(QStringLiteral("Language")), "Language");
}
