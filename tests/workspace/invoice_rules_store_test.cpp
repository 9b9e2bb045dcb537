// Invoice rules kept between runs: in the program's settings, through every change,
// and past "Start over".

#include "workspace/invoice_rules_store.h"
#include "workspace/workspace.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tallyline;

namespace {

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
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), InvoiceRules{});
    SettingsInvoiceRulesStore(path).save(everyKind);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), everyKind);

    // Fewer rules later leave none of the earlier ones behind.
    InvoiceRules fewer = everyKind;
    fewer.rateRules.resize(1);
    SettingsInvoiceRulesStore(path).save(fewer);
    EXPECT_EQ(SettingsInvoiceRulesStore(path).load(), fewer);
}

TEST(InvoiceRulesStore, LeavesOutWhatNoLongerReads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginWriteArray(QStringLiteral("tallyline.rates.v1"), 2);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("scope"), QStringLiteral("team"));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("scope"), QStringLiteral("person"));
        settings.setValue(QStringLiteral("person"), QStringLiteral("Maren"));
        settings.setValue(QStringLiteral("rate"), QStringLiteral("80"));
        settings.endArray();
        settings.setValue(QStringLiteral("tallyline.round.v1"), 7);
        settings.setValue(QStringLiteral("tallyline.roundDirection.v1"), QStringLiteral("down"));
    }
    const InvoiceRules loaded = SettingsInvoiceRulesStore(path).load();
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
        workspace.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
        EXPECT_EQ(workspace.invoiceRules(), InvoiceRules{});
        workspace.setInvoiceRules(everyKind);
        workspace.startOver();
        EXPECT_EQ(workspace.invoiceRules(), everyKind);
    }
    // The next run of the program.
    Workspace next;
    next.keepInvoiceRulesIn(std::make_shared<SettingsInvoiceRulesStore>(path));
    EXPECT_EQ(next.invoiceRules(), everyKind);
}
