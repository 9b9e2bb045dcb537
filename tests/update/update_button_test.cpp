/*
 * Drives the update button and its dialog against the local HTTP server. Each test sets the
 * version the server answers, builds a checker over that server, places a button in a shown header
 * widget, and waits for the check before it inspects visibility, texts and the dialog. Clicks go
 * through QTest, and deferred deletions are flushed so that a closed dialog is gone when the test
 * looks for it. A recording opener keeps the URLs a download would open instead of opening them.
 * The fixture restores the opener and English after each test, because both are process-wide.
 */
#include "update/update_button.h"
#include "update/update_dialog.h"

#include "i18n/language_state.h"
#include "i18n/translatable_texts.h"
#include "update/external_url_opener.h"

#include "local_http_server.h"

#include <QDir>
#include <QLabel>
#include <QTest>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tallyline;
using tallyline::test_support::LocalHttpServer;

namespace {

// Keeps every URL handed to it, in order; the tests check how many there are and what the first
// one is.
class RecordingOpener final : public ExternalUrlOpener {
public:
    std::vector<QUrl> opened;
    void open(const QUrl& address) override { opened.push_back(address); }
};

class UpdateButtonTest : public ::testing::Test {
protected:
    // The fixture's opener is installed before every test; WithoutABrowserDownloadingFailsSilently
    // replaces it with none.
    void SetUp() override { setExternalUrlOpener(opener); }

    void TearDown() override
    {
        // Resets the process-wide opener, asset services and language, so one test's French does
        // not carry over into the next test.
        setExternalUrlOpener(nullptr);
        LanguageState::global().setServices({});
        LanguageState::global().loadLanguage("en");
    }

    UpdateSettings servedBy(const LocalHttpServer& server) const
    {
        // The installer suffix makes download URLs of the form base + app id + "-setup.exe".
        return {.serverBase = server.downloadsBase(), .installerSuffix = "-setup.exe"};
    }

    static bool waitUntilSettled(UpdateChecker& checker)
    {
        // Asks for the same app id the button uses. Because the checker shares one request per id,
        // this waits on the check the button started instead of starting a new one.
        const auto check = checker.checkForUpdate("tallyline");
        // The 15-second wait is past the check's own time limit, so a hanging check fails the
        // assertion instead of hanging the test.
        const bool finished = QTest::qWaitFor([&] { return check.isFinished(); }, 15000);
        QCoreApplication::processEvents(); // the button hears of it through a queued call
        return finished;
    }

    // The checker of this test, asking the server, which answers with `version`.
    UpdateChecker& checkerServing(const char* version)
    {
        // The version is the whole body, sent with status 200. The running version here is 1.0.1,
        // so 1.2.0 is offered and 1.0.1 is not.
        server.setResponse({200, version});
        // Replaces any earlier checker; buttons built afterwards refer to this one.
        checker = std::make_unique<UpdateChecker>(servedBy(server));
        return *checker;
    }

    // A button of the checker in `header`, shown.
    UpdateButton* shownButton(QWidget& header)
    {
        // The header owns the button through its Qt parent, so the button goes away with the
        // header at the end of the test.
        auto* button = new UpdateButton("tallyline", &header, *checker);
        header.show();
        return button;
    }

    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    LocalHttpServer server;
    std::unique_ptr<UpdateChecker> checker;
};

UpdateDialog* openDialogOf(QWidget& window)
{
    const auto dialogs = window.findChildren<UpdateDialog*>();
    // Takes the most recently created dialog under the window, or null once every dialog has been
    // deleted.
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

void clickAndSettle(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // Runs pending deferred deletions, so a dialog closed with deleteLater no longer shows up as a
    // child.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST_F(UpdateButtonTest, ShowsNothingWhileCheckingNorWhenNothingIsNewer)
{
    UpdateChecker& checker = checkerServing("1.0.1");
    QWidget header;
    UpdateButton* button = shownButton(header);
    EXPECT_FALSE(button->isVisible()) << "while the check runs";

    ASSERT_TRUE(waitUntilSettled(checker));
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(button->availableVersion().isEmpty());
}

TEST_F(UpdateButtonTest, OffersTheNewerVersionAndSendsTheBrowserToTheInstaller)
{
    // Spaces before the version and the trailing newline must be trimmed before it is compared or
    // shown.
    UpdateChecker& checker = checkerServing("  1.2.0\n");
    QWidget header;
    UpdateButton* button = shownButton(header);
    ASSERT_TRUE(waitUntilSettled(checker));
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Update");

    // "Later" closes the dialog and opens nothing.
    clickAndSettle(button);
    UpdateDialog* dialog = openDialogOf(header);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Update available");
    EXPECT_EQ(dialog->findChild<QLabel*>("updateMessage")->text(),
        "Version 1.2.0 is ready (you have 1.0.1). Download it and install it over your current version; your "
        "records stay as they are.");
    // The dialog's buttons are found by object name, so renaming them would break these lookups.
    clickAndSettle(dialog->findChild<QPushButton*>("updateLater"));
    EXPECT_EQ(openDialogOf(header), nullptr);
    EXPECT_TRUE(opener->opened.empty());

    // The dialog can be opened again; "Download update" closes it and opens the installer.
    clickAndSettle(button);
    dialog = openDialogOf(header);
    ASSERT_NE(dialog, nullptr);
    clickAndSettle(dialog->findChild<QPushButton*>("updateDownload"));
    EXPECT_EQ(openDialogOf(header), nullptr);
    ASSERT_EQ(opener->opened.size(), 1u);
    // The installer URL is the downloads base, then the app id, then the suffix from servedBy.
    EXPECT_EQ(opener->opened.front(), QUrl(server.downloadsBase() + "tallyline-setup.exe"));
    // Reopening the dialog reuses the outcome of the first check; the server saw only one request.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(UpdateButtonTest, ARebuiltHeaderShowsTheCachedOutcomeAtOnce)
{
    UpdateChecker& checker = checkerServing("1.2.0");
    {
        QWidget header;
        // Owned by the inner header and destroyed with it at the closing brace, while the checker
        // keeps the outcome.
        new UpdateButton("tallyline", &header, checker);
        ASSERT_TRUE(waitUntilSettled(checker));
    }
    QWidget rebuilt;
    UpdateButton* button = shownButton(rebuilt);
    // The checker has already settled, so the new button must take the cached version while it is
    // being built, before any event is processed.
    EXPECT_TRUE(button->isVisible()) << "no event loop turn needed";
    EXPECT_EQ(button->availableVersion(), "1.2.0");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(UpdateButtonTest, AButtonPlacedAfterTheCheckEndedShowsItselfInItsParent)
{
    UpdateChecker& checker = checkerServing("1.2.0");
    // The button has no parent yet, and once the check ends it must not appear as a top-level
    // window.
    auto* button = new UpdateButton("tallyline", nullptr, checker);
    ASSERT_TRUE(waitUntilSettled(checker));
    EXPECT_FALSE(button->isWindow() && button->isVisible()) << "never a window of its own";

    QWidget header;
    button->setParent(&header);
    header.show();
    // The button is shown only through its new parent, with no call made on the button itself.
    EXPECT_TRUE(button->isVisible());
}

TEST_F(UpdateButtonTest, TextsFollowTheCurrentLanguage)
{
    // Translation files are read from the source asset folder; TearDown puts English back.
    LanguageState::global().setServices({.assets = std::make_shared<DirectoryAssetBundle>(QDir(TALLYLINE_ASSET_ROOT))});
    // French, whose word differs from the English one (German keeps "Update").
    LanguageState::global().loadLanguage("fr");
    const QString french = LanguageState::global().translate(texts::update);
    ASSERT_NE(french, "Update") << "the French file translates the control";

    UpdateChecker& checker = checkerServing("1.2.0");
    QWidget header;
    UpdateButton* button = shownButton(header);
    ASSERT_TRUE(waitUntilSettled(checker));
    EXPECT_EQ(button->text(), french);

    clickAndSettle(button);
    UpdateDialog* dialog = openDialogOf(header);
    ASSERT_NE(dialog, nullptr);
    const LanguageState& state = LanguageState::global();
    EXPECT_EQ(dialog->windowTitle(), state.translate(texts::updateAvailable));
    EXPECT_NE(dialog->windowTitle(), "Update available");
    const QString message = dialog->findChild<QLabel*>("updateMessage")->text();
    EXPECT_TRUE(message.contains("1.2.0") && message.contains("1.0.1")) << message.toStdString();
    // The placeholders v and cur take the offered version and the running version.
    EXPECT_EQ(message, state.translate(texts::updateMessage, {{"v", "1.2.0"}, {"cur", "1.0.1"}}));
    EXPECT_EQ(dialog->findChild<QPushButton*>("updateLater")->text(), state.translate(texts::later));
    EXPECT_EQ(dialog->findChild<QPushButton*>("updateDownload")->text(), state.translate(texts::downloadUpdate));
    EXPECT_NE(dialog->findChild<QPushButton*>("updateDownload")->text(), "Download update");

    // The screenshot folder is created first, because saving the grabbed image does not create
    // folders.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(TALLYLINE_SCREENSHOT_DIR)));
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(TALLYLINE_SCREENSHOT_DIR "/update-dialog-de.png")));
}

TEST_F(UpdateButtonTest, WithoutABrowserDownloadingFailsSilently)
{
    // Removes the fixture's opener, so a download has nowhere to go.
    setExternalUrlOpener(nullptr);
    UpdateChecker& checker = checkerServing("1.2.0");
    QWidget header;
    UpdateButton* button = shownButton(header);
    ASSERT_TRUE(waitUntilSettled(checker));
    clickAndSettle(button);
    UpdateDialog* dialog = openDialogOf(header);
    ASSERT_NE(dialog, nullptr);
    clickAndSettle(dialog->findChild<QPushButton*>("updateDownload"));
    EXPECT_EQ(openDialogOf(header), nullptr);
    EXPECT_TRUE(button->isVisible()) << "the control stays for the run";
}
