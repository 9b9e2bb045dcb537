/*
 * Tests the Qt side of switching language. applyToolkitLanguage sets the application layout
 * direction, the default QLocale and Qt's own texts through a given QTranslator. LanguageScope
 * builds its content through a factory and rebuilds it whenever the code in LanguageState changes.
 * LanguageMenuButton stays hidden until initTranslations has finished, then offers a checkable
 * menu of all languages and switches to the one chosen. The toolkit settings belong to the whole
 * application, so the fixture puts them back to English after each test.
 */
#include "i18n/language_menu_button.h"
#include "i18n/language_scope.h"
#include "i18n/toolkit_language.h"

#include "language_doubles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tallyline;
using tallyline::test_support::MemoryAssets;
using tallyline::test_support::MemoryStorage;

namespace {

std::shared_ptr<MemoryAssets> someTranslations()
{
    auto assets = std::make_shared<MemoryAssets>();
    assets->files.insert("assets/l10n/de.json", R"({"Language": "Sprache"})");
    assets->files.insert("assets/l10n/ja.json", R"({"Language": "言語"})");
    return assets;
}

// Reads the Cancel text Qt supplies under the currently installed translation, without showing
// anything.
QString cancelButtonText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// Returns the text of every checked action; the tests expect exactly one.
QStringList checkedNames(const QMenu& menu)
{
    QStringList checked;
    for (const QAction* action : menu.actions()) {
        if (action->isChecked())
            checked.append(action->text());
    }
    return checked;
}

void flushDeletions()
{
    // Deletes at once the objects whose deletion was posted with deleteLater, so a QPointer to a
    // replaced widget reads null afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Leaves Qt in English, left to right, for the next test in the same process.
class ToolkitLanguageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QTranslator translator;
        // Applying English returns direction, locale and Qt's texts to English, as the last case
        // of the first test shows.
        applyToolkitLanguage(languageOrEnglish(u"en"), translator);
    }
};

using LanguageScopeTest = ToolkitLanguageTest;
using LanguageMenuButtonTest = ToolkitLanguageTest;

} // namespace

TEST_F(ToolkitLanguageTest, DirectionLocaleAndQtsOwnTextsFollowTheLanguage)
{
    struct Case {
        QString code;
        Qt::LayoutDirection direction;
        QLocale::Language locale;
        QString cancel; // Qt ships no translation for bn, hi, id, sw, ur or vi
    };
    const Case cases[] = {
        {"de", Qt::LeftToRight, QLocale::German, "Abbrechen"},
        {"ar", Qt::RightToLeft, QLocale::Arabic, QString::fromUtf8("ألغِ")},
        {"ja", Qt::LeftToRight, QLocale::Japanese, QString::fromUtf8("キャンセル")},
        {"pt", Qt::LeftToRight, QLocale::Portuguese, "Cancelar"},
        {"zh", Qt::LeftToRight, QLocale::Chinese, QString::fromUtf8("取消")},
        {"ru", Qt::LeftToRight, QLocale::Russian, QString::fromUtf8("Отмена")},
        {"ur", Qt::RightToLeft, QLocale::Urdu, "Cancel"},
        {"sw", Qt::LeftToRight, QLocale::Swahili, "Cancel"},
        {"en", Qt::LeftToRight, QLocale::English, "Cancel"},
    };
    // One translator serves every case, so each call must replace the texts of the one before:
    // after the Russian "Отмена", ur must read "Cancel" again.
    QTranslator translator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        applyToolkitLanguage(languageOrEnglish(c.code), translator);
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction);
        EXPECT_EQ(QLocale().language(), c.locale);
        EXPECT_EQ(cancelButtonText(), c.cancel);
    }
}

TEST_F(LanguageScopeTest, RebuildsEverythingBelowItWhenTheLanguageChanges)
{
    LanguageState state({.assets = someTranslations()});
    int builds = 0;
    LanguageScope scope(
        [&](QWidget*) {
            ++builds;
            // The factory ignores its argument and returns a QLabel without a parent; the check
            // below shows the scope makes itself the parent.
            return new QLabel(state.translate(QStringLiteral("Language")));
        },
        nullptr, state);
    // The factory runs once during construction.
    ASSERT_EQ(builds, 1);
    QPointer<QWidget> english = scope.content();
    EXPECT_EQ(qobject_cast<QLabel*>(english.data())->text(), "Language");

    state.loadLanguage("de");
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(qobject_cast<QLabel*>(scope.content())->text(), "Sprache");
    EXPECT_EQ(scope.content()->parentWidget(), &scope);
    flushDeletions();
    EXPECT_TRUE(english.isNull()) << "the old content is deleted";

    state.loadLanguage("de");
    EXPECT_EQ(builds, 2) << "loading the active language again does not rebuild";
}

TEST_F(LanguageScopeTest, ArabicAndUrduLayOutRightToLeftEvenWithoutTheirFiles)
{
    struct Case {
        QString code;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"ar", Qt::RightToLeft},
        {"de", Qt::LeftToRight},
        {"ur", Qt::RightToLeft},
        {"en", Qt::LeftToRight},
    };
    LanguageState state({.assets = someTranslations()});
    Qt::LayoutDirection builtWith = Qt::LayoutDirectionAuto;
    LanguageScope scope(
        [&](QWidget*) {
            builtWith = QGuiApplication::layoutDirection();
            return new QLabel(state.translate(QStringLiteral("Language")));
        },
        nullptr, state);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // someTranslations has no ar or ur file, so the direction follows the language itself, not
        // a loaded table.
        state.loadLanguage(c.code);
        EXPECT_EQ(builtWith, c.direction) << "widgets are built in the new direction";
        EXPECT_EQ(scope.content()->layoutDirection(), c.direction);
    }
}

TEST_F(LanguageMenuButtonTest, ShowsNothingBeforeTheTranslationsAreInitialised)
{
    LanguageState state({.assets = someTranslations()});
    QWidget header;
    // Built before initTranslations: hidden, with a maximum size of 0 by 0 so it takes no room in
    // the header, and no menu yet.
    auto* button = new LanguageMenuButton(&header, state);
    header.show();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->maximumSize(), QSize(0, 0));
    EXPECT_EQ(button->languageMenu(), nullptr);
}

TEST_F(LanguageMenuButtonTest, OffersTheLanguagesByTheirOwnNamesWithTheActiveOneChecked)
{
    auto storage = std::make_shared<MemoryStorage>();
    LanguageState state(
        {.storage = storage, .assets = someTranslations(), .preferredLocales = [] { return QStringList{"de-DE"}; }});
    bool ready = false;
    state.initTranslations([&] { ready = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 5000));

    QWidget header;
    auto* button = new LanguageMenuButton(&header, state);
    header.show();
    EXPECT_TRUE(button->isVisible());
    // The tool tip is the translation of "Language".
    EXPECT_EQ(button->toolTip(), "Sprache");
    EXPECT_FALSE(button->icon().isNull());

    QMenu* menu = button->languageMenu();
    ASSERT_NE(menu, nullptr);
    QStringList names;
    for (QAction* action : menu->actions()) {
        names.append(action->text());
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->actionGroup(), nullptr) << "a check mark, not a radio button";
    }
    QStringList expected;
    for (const Language& language : supportedLanguages())
        expected.append(language.nativeName);
    EXPECT_EQ(names, expected);
    EXPECT_EQ(checkedNames(*menu), QStringList{"Deutsch"});

    // Index 8 is ja in the order of supportedLanguages; triggering it switches the language and
    // writes the choice once under the storage key.
    menu->actions().at(8)->trigger(); // 日本語
    EXPECT_EQ(state.currentLanguage(), "ja");
    ASSERT_EQ(storage->written.size(), 1u);
    EXPECT_EQ(storage->written.front(), std::make_pair(QStringLiteral("crv.lang.v1"), QStringLiteral("ja")));
    EXPECT_EQ(checkedNames(*menu), QStringList{QString::fromUtf8("日本語")});

    // A change made elsewhere is shown the next time the menu opens.
    state.loadLanguage("ko");
    // Emitting aboutToShow directly refreshes the check marks without opening the menu.
    emit menu->aboutToShow();
    EXPECT_EQ(checkedNames(*menu), QStringList{QString::fromUtf8("한국어")});
}

TEST_F(LanguageMenuButtonTest, ChoosingFromTheMenuRebuildsTheInterfaceInTheNewLanguage)
{
    auto storage = std::make_shared<MemoryStorage>();
    LanguageState state(
        {.storage = storage, .assets = someTranslations(), .preferredLocales = [] { return QStringList{"en-US"}; }});
    bool ready = false;
    state.initTranslations([&] { ready = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 5000));

    QPointer<LanguageMenuButton> button;
    // The factory puts a fresh button in a fresh header on every build and points button at it, so
    // after a rebuild button and first differ.
    LanguageScope scope(
        [&](QWidget*) {
            auto* header = new QWidget;
            header->setObjectName("header");
            button = new LanguageMenuButton(header, state);
            return header;
        },
        nullptr, state);
    scope.resize(400, 80);
    scope.show();
    QPointer<LanguageMenuButton> first = button;
    EXPECT_EQ(first->toolTip(), "Language");

    // The action runs inside the old header's menu, which the rebuild replaces.
    first->languageMenu()->actions().at(1)->trigger(); // العربية
    // The trigger has already rebuilt the scope by the time it returns.
    ASSERT_NE(button, first);
    EXPECT_EQ(button->toolTip(), "Language") << "no Arabic file here: English text";
    // Arabic lays out right to left though no Arabic file exists.
    EXPECT_EQ(scope.content()->layoutDirection(), Qt::RightToLeft);
    // The old header and its button go only once posted deletions run.
    flushDeletions();
    EXPECT_TRUE(first.isNull());

    button->languageMenu()->actions().at(8)->trigger(); // 日本語
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("言語"));
    EXPECT_EQ(scope.content()->layoutDirection(), Qt::LeftToRight);
    // Writes::keep is the default, so the latest choice, ja, is what the store holds after ar.
    EXPECT_EQ(storage->values.value("crv.lang.v1"), "ja");
}

TEST_F(LanguageMenuButtonTest, SavesAScreenshotOfTheMenuInEveryScript)
{
    // No storage: the system's "ar" decides the start-up language.
    LanguageState state({.assets = someTranslations(), .preferredLocales = [] { return QStringList{"ar"}; }});
    bool ready = false;
    state.initTranslations([&] { ready = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 5000));
    QTranslator translator;
    // Applied by hand so the menu is laid out right to left with Arabic locale settings for the
    // picture.
    applyToolkitLanguage(languageOrEnglish(state.currentLanguage()), translator);

    LanguageMenuButton button(nullptr, state);
    QMenu* menu = button.languageMenu();
    ASSERT_NE(menu, nullptr);
    // Polishing and sizing first make grab render the menu at its full size without showing it.
    menu->ensurePolished();
    menu->adjustSize();
    const QPixmap shot = menu->grab();
    EXPECT_FALSE(shot.isNull());
    // The folder comes from the TALLYLINE_SCREENSHOT_DIR macro and is created if missing.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TALLYLINE_SCREENSHOT_DIR)));
    EXPECT_TRUE(shot.save(QStringLiteral(TALLYLINE_SCREENSHOT_DIR "/language-menu-ar.png")));
}
