// Renders the main states of the screens offscreen into PNG files, for the README and
// for a person to look at: tallyline-ui-screenshots <output folder>.

#include "i18n/language_state.h"
#include "ui/app_shell.h"
#include "ui/application_root.h"
#include "ui/home_page.h"
#include "workspace/invoice_rules_store.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFuture>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

using namespace tallyline;

namespace {

class NoDialog final : public OpenFileDialog {
public:
    std::optional<QString> choose(QWidget*, const QStringList&) override { return std::nullopt; }
};

void settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i)
        QApplication::processEvents();
}

template <typename T>
void await(QFuture<T> future)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    settle();
}

struct Shot {
    const char* file;
    ColorScheme scheme;
    const char* language;
    QSize size;
    enum class State {
        start,
        results,
        narrowInput,
        narrowResults,
        error,
        suggestions,
        keyboardAndFailedSave,
        invoiceDrafts,
        narrowRates
    } state;
};

// An export whose guessed columns need the warnings, the suggested columns and the
// decimal comma: client on the end times, the rate on a 1/0 flag, hours as "2,5".
constexpr const char* exportWithWrongGuesses = "Date,From,To,Duration,User,Customer,Billable,Hourly price,Price\n"
                                               "2026-11-02,09:00,11:30,\"2,5\",anna,Acme Corp,1,95.00,237.50\n"
                                               "2026-11-02,13:00,14:00,\"1,0\",anna,Acme Corp,0,95.00,0.00\n"
                                               "2026-11-03,08:30,12:45,\"4,25\",ben,Bolt Ltd,1,80.00,340.00\n";

// The user picks a file in a folder that has gone meanwhile: the save fails.
class UnwritableSave final : public SaveFileDialog {
public:
    SaveOutcome save(QWidget*, const QString& suggestedName, const QByteArray& bytes) override
    {
        return storeFile(QStringLiteral("/nonexistent-folder/") + suggestedName, bytes);
    }
};

void render(const Shot& shot, const QString& folder)
{
    LanguageState::global().loadLanguage(QString::fromLatin1(shot.language));
    ApplicationServices services;
    services.openDialog = std::make_shared<NoDialog>();
    services.saveDialog = std::make_shared<UnwritableSave>();
    services.colorScheme = [scheme = shot.scheme] { return scheme; };
    // Rules of the shot's own, in a file that goes with it: never the user's settings.
    const QTemporaryDir settingsFolder;
    services.rulesStore
        = std::make_shared<SettingsInvoiceRulesStore>(settingsFolder.filePath(QStringLiteral("rules.ini")));
    services.layoutStore
        = std::make_shared<SettingsLayoutStore>(settingsFolder.filePath(QStringLiteral("layouts.ini")));
    QWidget* root = createApplicationRoot(services);
    root->resize(shot.size);
    root->setAttribute(Qt::WA_DontShowOnScreen);
    root->show();
    settle();
    auto* shell = root->findChild<AppShell*>();
    auto* workspace = root->findChild<Workspace*>();
    switch (shot.state) {
    case Shot::State::start:
        break;
    case Shot::State::suggestions:
        await(workspace->loadFile("time", exportWithWrongGuesses, "export.csv"));
        break;
    case Shot::State::narrowRates:
        workspace->loadSample();
        settle();
        root->findChild<QPushButton*>(QStringLiteral("addRate"))->click();
        break;
    case Shot::State::error:
        workspace->loadSample();
        await(workspace->loadFile("time", "", "hours.xlsx"));
        break;
    case Shot::State::results:
    case Shot::State::invoiceDrafts:
    case Shot::State::keyboardAndFailedSave:
    case Shot::State::narrowInput:
    case Shot::State::narrowResults:
        workspace->loadSample();
        settle();
        if (shot.state != Shot::State::narrowInput) {
            root->findChild<QPushButton*>(QStringLiteral("runButton"))->click();
            QElapsedTimer timer;
            timer.start();
            while (!workspace->result() && timer.elapsed() < 20000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        break;
    }
    settle(40);
    if (shot.state == Shot::State::invoiceDrafts) {
        await(workspace->openInvoiceDrafts());
        settle(40);
    }
    (void)shell;
    if (shot.state == Shot::State::keyboardAndFailedSave) {
        // A save into a folder that is not there, then the keyboard focus on a chip.
        root->findChild<QPushButton*>(QStringLiteral("csvButton"))->click();
        QApplication::setActiveWindow(root);
        root->findChild<QPushButton*>(QStringLiteral("chip-medium"))->setFocus(Qt::TabFocusReason);
        settle();
    }
    if (shot.state == Shot::State::narrowRates) {
        // The rates card with its rule line and the replace switch, whole.
        auto* input = root->findChild<QScrollArea*>(QStringLiteral("inputPanel"));
        input->ensureWidgetVisible(root->findChild<QWidget*>(QStringLiteral("ratesCard")), 0, 24);
        settle();
    }
    if (shot.state == Shot::State::error) {
        // The message sits above the run button, below the fields: show that end.
        auto* input = root->findChild<QScrollArea*>(QStringLiteral("inputPanel"));
        input->verticalScrollBar()->setValue(input->verticalScrollBar()->maximum());
        settle();
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(shot.file));
    if (!root->grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    delete root;
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(folder);
    const QString root = QStringLiteral(TALLYLINE_SOURCE_DIR);
    ApplicationServices start;
    start.assets = std::make_shared<DirectoryAssetBundle>(QDir(root));
    start.assetsPath = root + QStringLiteral("/assets");
    startApplication(start, [](QWidget* first) { delete first; });
    settle();

    using State = Shot::State;
    const Shot shots[] = {
        {"start-up.png", ColorScheme::light, "en", {1280, 800}, State::start},
        {"results-wide.png", ColorScheme::light, "en", {1280, 1000}, State::results},
        {"narrow-input.png", ColorScheme::light, "en", {480, 960}, State::narrowInput},
        {"narrow-results.png", ColorScheme::light, "en", {480, 960}, State::narrowResults},
        {"dark-results.png", ColorScheme::dark, "en", {1280, 1000}, State::results},
        {"arabic-results.png", ColorScheme::light, "ar", {1280, 1000}, State::results},
        {"error-banner.png", ColorScheme::light, "en", {1100, 860}, State::error},
        {"suggestions.png", ColorScheme::light, "en", {1100, 1700}, State::suggestions},
        {"keyboard-focus-and-failed-save-dark.png", ColorScheme::dark, "en", {1280, 1000},
            State::keyboardAndFailedSave},
        // The narrowest window the screens are laid out for: chips and actions wrap.
        {"narrow-360-input.png", ColorScheme::light, "en", {360, 900}, State::narrowInput},
        {"narrow-360-results.png", ColorScheme::light, "en", {360, 1100}, State::narrowResults},
        {"narrow-360-results-arabic.png", ColorScheme::dark, "ar", {360, 1100}, State::narrowResults},
        {"invoice-drafts.png", ColorScheme::light, "en", {1100, 1000}, State::invoiceDrafts},
        {"invoice-drafts-arabic-dark.png", ColorScheme::dark, "ar", {1100, 1000}, State::invoiceDrafts},
        // The drafts at their narrowest, right to left and in Japanese.
        {"narrow-360-invoice-drafts-arabic.png", ColorScheme::light, "ar", {360, 1400}, State::invoiceDrafts},
        {"narrow-360-invoice-drafts-japanese.png", ColorScheme::light, "ja", {360, 1400}, State::invoiceDrafts},
        // The longest texts of the rates card, and right to left.
        {"narrow-360-rates-spanish.png", ColorScheme::light, "es", {360, 900}, State::narrowRates},
        {"narrow-360-rates-arabic.png", ColorScheme::light, "ar", {360, 900}, State::narrowRates},
    };
    for (const Shot& shot : shots)
        render(shot, folder);
    return 0;
}
