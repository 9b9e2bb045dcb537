// Invoice rules kept between runs: in the program's settings, through every change,
// and past "Start over".

#include "workspace/invoice_rules_store.h"
#include "workspace/workspace.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallyline;

namespace {

// One rule of each scope, a rate with a decimal comma, an empty rate and non-default rounding, so
// that a round trip shows every field is kept.
const InvoiceRules everyKind{
    .rateRules = {{.scope = RateScope::client, .client = "Northwind", .project = "", .person = "", .rate = "120"},
        {.scope = RateScope::project, .client = "", .project = "Support", .person = "", .rate = "70,5"},
        {.scope = RateScope::person, .client = "", .project = "", .person = "Tobin", .rate = "80"},
        {.scope = RateScope::personProject,
            .client = "Atlas Corp",
            .project = "Mobile app",
            .person = "Maren",
            .rate = ""}},
    .rulesReplaceFileRates = true,
    .rounding = {.incrementMinutes = 6, .direction = RoundingDirection::down, .unit = RoundingUnit::day}};

} // namespace

TEST(InvoiceRulesStore, KeepsEveryKindOfRuleAndTheRounding)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // A store over a file that does not exist yet loads the default rules.
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), InvoiceRules{});
    // Each store is a new object on the same path, so load reads what save wrote to the file
    // rather than state held by an object.
    SettingsInvoiceRulesStore(path).save(everyKind);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), everyKind);

    // Fewer rules later leave none of the earlier ones behind.
    InvoiceRules fewer = everyKind;
    fewer.rateRules.resize(1);
    // Saving one rule over the earlier four must leave no entries behind at indices 1 to 3.
    SettingsInvoiceRulesStore(path).save(fewer);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), fewer);
}

TEST(InvoiceRulesStore, LeavesOutWhatNoLongerReads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        // Written by hand in the stored layout: an array under the versioned rates key, whose
        // first entry has an unknown scope.
        settings.beginWriteArray(QStringLiteral("tallyline.rates.v1"), 2);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("scope"), QStringLiteral("team"));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("scope"), QStringLiteral("person"));
        settings.setValue(QStringLiteral("person"), QStringLiteral("Maren"));
        settings.setValue(QStringLiteral("rate"), QStringLiteral("80"));
        settings.endArray();
        // An increment and a direction with no unit; none of this rounding survives the load.
        settings.setValue(QStringLiteral("tallyline.round.v1"), 7);
        settings.setValue(QStringLiteral("tallyline.roundDirection.v1"), QStringLiteral("down"));
    }
    const InvoiceRules loaded = SettingsInvoiceRulesStore(path).load();
    // The entry with the unknown scope is dropped, and the person rule remains as the only rule.
    EXPECT_EQ(loaded.rateRules,
        (std::vector<RateRule>{
            {.scope = RateScope::person, .client = "", .project = "", .person = "Maren", .rate = "80"}}));
    EXPECT_EQ(loaded.rounding, Rounding{});
}

TEST(InvoiceRulesStore, WorkspaceKeepsRulesAcrossStartOverAndRuns)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        Workspace workspace;
        // Attaching a store over a new file leaves the workspace with default rules.
        workspace.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
        EXPECT_EQ(workspace.invoiceRules(), InvoiceRules{});
        workspace.setInvoiceRules(everyKind);
        // Starting over must not clear the saved invoice rules.
        workspace.startOver();
        EXPECT_EQ(workspace.invoiceRules(), everyKind);
    }
    // The next run of the program.
    Workspace next;
    next.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
    // A new workspace on the same path reads the rules that setInvoiceRules saved.
    EXPECT_EQ(next.invoiceRules(), everyKind);
}

TEST(InvoiceRulesStore, KeepsTheUsersWordOnTheCheckForEntriesLoggedTwice)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // nullopt means the user has never chosen, which is not the same as false.
    EXPECT_EQ(SettingsInvoiceRulesStore(path).loadOverlapCheck(), std::nullopt);
    SettingsInvoiceRulesStore(path).saveOverlapCheck(false);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).loadOverlapCheck(), false);
    SettingsInvoiceRulesStore(path).saveOverlapCheck(true);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).loadOverlapCheck(), true);
    // The rules' own saving leaves the switch alone.
    SettingsInvoiceRulesStore(path).save(everyKind);
    // Saving the rules keeps the overlap switch that was stored last.
    EXPECT_EQ(SettingsInvoiceRulesStore(path).loadOverlapCheck(), true);
}

TEST(InvoiceRulesStore, TheCheckIsOnForARecognisedExportUntilTheUserSaysOtherwise)
{
    // A Harvest export, whose notes describe each entry, and a sheet kept by hand.
    const std::string harvest = "Date,Client,Project,Notes,Hours,First Name,Last Name\n"
                                "2026-11-02,Acme,Web,Layout,2,Maren,Lind\n";
    const std::string plain = "Date,Client,Hours\n2026-11-02,Acme,2\n";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // Runs a local event loop only while the load is still going, then reads the overlap switch
    // the load left behind.
    const auto checkAfterLoading = [](Workspace& workspace, const std::string& csv) {
        QEventLoop loop;
        QFutureWatcher<void> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        watcher.setFuture(workspace.loadFile("time", csv, "file.csv"));
        if (!watcher.isFinished())
            loop.exec();
        return workspace.invoiceRules().entryChecks.checkOverlaps;
    };
    {
        Workspace workspace;
        workspace.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
        // With no stored choice, a recognised export turns the check on.
        EXPECT_TRUE(checkAfterLoading(workspace, harvest));
        // Undoing the recognition turns the check off again.
        workspace.undoRecognition();
        EXPECT_FALSE(workspace.invoiceRules().entryChecks.checkOverlaps);
        // A sheet kept by hand leaves the check off.
        EXPECT_FALSE(checkAfterLoading(workspace, plain));
        EXPECT_TRUE(checkAfterLoading(workspace, harvest));
        workspace.setCheckOverlaps(false);
        // Once the user has turned the check off, recognising the export no longer turns it on.
        EXPECT_FALSE(checkAfterLoading(workspace, harvest));
    }
    // The next run of the program keeps the user's word, for any file.
    Workspace next;
    next.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
    // The choice of off from the earlier run holds even for the recognised export.
    EXPECT_FALSE(checkAfterLoading(next, harvest));
    next.setCheckOverlaps(true);
    // Once turned on, the check stays on even for a sheet that would otherwise leave it off.
    EXPECT_TRUE(checkAfterLoading(next, plain));
}
