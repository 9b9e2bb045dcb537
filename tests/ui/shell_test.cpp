/*
 * Drives the real application window on the offscreen platform and checks the shell that switches
 * between a wide layout and a narrow one at 980 pixels. ShellTest builds a fresh root window at a
 * given width, finds the workspace inside it, and clicks the same buttons a user would, waiting on
 * the event loop until the workspace holds a result, a message or drafts. The checks then read
 * visible widgets by object name through shown(), so a hidden widget counts as absent. Tests that
 * switch language set the global LanguageState and load English again before they end, because
 * that state outlives each window.
 */
#include "ui_doubles.h"

#include "analysis/invoice_period.h"
#include "i18n/language_state.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "ui/app_shell.h"
#include "ui/focus_chain.h"
#include "ui/home_page.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

class ShellTest : public ::testing::Test {
protected:
    // Replaces any earlier window, which destroys it, so a loop over cases starts each one from a
    // new shell. The workspace pointer is looked up again every time, because the old one dies
    // with the old window.
    void build(int width)
    {
        root.reset(createApplicationRoot(doubles.application()));
        root->resize(width, 900);
        root->show();
        // Lets the resize and show events run so that the layout has settled on wide or narrow
        // before any check reads it.
        settle();
        workspace = root->findChild<Workspace*>();
    }

    // Looked up on every call rather than cached, so it stays correct after build() replaces the
    // window.
    AppShell* shell() const { return root->findChild<AppShell*>(); }
    HomePage* home() const { return shell()->homePage(); }

    // Loads the sample, presses Run and waits for a result. The ASSERT inside returns only from
    // this helper on failure, and the calling test then goes on to its own checks.
    void loadSampleAndRun()
    {
        workspace->loadSample();
        settle();
        QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
        // The run finishes through the event loop, so the test waits for the result instead of
        // reading it straight after the click.
        ASSERT_TRUE(waitUntil([&] { return workspace->result() != nullptr; }));
        settle();
    }

    Doubles doubles;
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
};

TEST_F(ShellTest, NineHundredEightyPixelsAreWideAndOneLessIsNarrow)
{
    // At exactly 980 pixels the home page counts as wide: the results panel shows and the input
    // panel keeps a fixed 440 pixels.
    build(980);
    EXPECT_TRUE(home()->isWide());
    EXPECT_NE(shown<QWidget>(root.get(), "resultsPanel"), nullptr);
    EXPECT_EQ(shown<QWidget>(root.get(), "inputPanel")->width(), 440);

    // One pixel less switches to narrow: the results panel is hidden and the input panel takes the
    // full 979 pixels.
    root->resize(979, 900);
    settle();
    EXPECT_FALSE(home()->isWide());
    EXPECT_EQ(shown<QWidget>(root.get(), "resultsPanel"), nullptr);
    EXPECT_EQ(shown<QWidget>(root.get(), "inputPanel")->width(), 979);
}

TEST_F(ShellTest, TheWideHeaderShowsSampleAsTextAndStartOverAsAnIconWithItsTooltip)
{
    build(1200);
    auto* sample = shown<QPushButton>(root.get(), "headerAction-Sample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->text(), "Sample");
    auto* startOver = shown<QToolButton>(root.get(), "headerAction-Start over");
    ASSERT_NE(startOver, nullptr);
    EXPECT_EQ(startOver->toolTip(), "Start over");
    // With the actions in the header itself there is no overflow button.
    EXPECT_EQ(shown<QToolButton>(root.get(), "moreButton"), nullptr);
    // The title joins its two parts with an en dash.
    EXPECT_EQ(root->windowTitle(), QStringLiteral("Tallyline \u2013 corvane"));
}

TEST_F(ShellTest, TheNarrowHeaderPutsEveryActionInTheMoreMenu)
{
    build(700);
    auto* more = shown<QToolButton>(root.get(), "moreButton");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->toolTip(), "More");
    // The menu's entries in order; narrow widths use "Load sample" where the wide header says
    // "Sample".
    QStringList entries;
    for (const QAction* action : more->menu()->actions())
        entries.append(action->text());
    EXPECT_EQ(entries, QStringList({"Load sample", "Start over", "Invoices", "Your business"}));
    // The first entry loads the sample, and the test waits until every input has arrived.
    more->menu()->actions().front()->trigger();
    ASSERT_TRUE(waitUntil([&] { return workspace->allInputsLoaded(); }));
}

TEST_F(ShellTest, ANarrowRunOpensTheResultsPageAndBackReturns)
{
    build(600);
    loadSampleAndRun();
    ASSERT_NE(shell()->resultsPage(), nullptr);
    // On a narrow window a run switches the shell to a separate results page that holds the metric
    // grid.
    EXPECT_EQ(shell()->currentWidget(), shell()->resultsPage());
    EXPECT_EQ(shown<QLabel>(root.get(), "resultsPageTitle")->text(), "Results");
    EXPECT_NE(shown<QWidget>(shell()->resultsPage(), "metricGrid"), nullptr);

    QTest::mouseClick(shown<QToolButton>(root.get(), "backButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shell()->currentWidget(), home());
    // Going back also drops the results page, so the shell no longer reports one.
    EXPECT_EQ(shell()->resultsPage(), nullptr);
}

TEST_F(ShellTest, AWideRunOpensNoPage)
{
    build(1200);
    loadSampleAndRun();
    EXPECT_EQ(shell()->resultsPage(), nullptr);
    // On a wide window the metric grid shows in the results panel beside the input and no page is
    // pushed.
    EXPECT_NE(shown<QWidget>(root.get(), "metricGrid"), nullptr);
}

TEST_F(ShellTest, TheLayoutWhenTheRunEndsDecidesWhetherTheResultsPageOpens)
{
    struct Case {
        const char* name;
        int widthWhenPressed;
        int widthWhenDone;
        bool pageOpens;
    };
    // Each case changes width between the click and the outcome. Only the width at the end of the
    // run decides: narrowing from 1200 to 600 opens the page, and widening from 600 to 1200 does
    // not.
    const Case cases[] = {
        {"narrowed during the run", 1200, 600, true},
        {"widened during the run", 600, 1200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.widthWhenPressed);
        workspace->loadSample();
        settle();
        QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
        // Resized before the outcome can arrive: that needs the event loop.
        root->resize(c.widthWhenDone, 900);
        ASSERT_TRUE(waitUntil([&] { return workspace->result() != nullptr; }));
        settle();
        EXPECT_EQ(shell()->resultsPage() != nullptr, c.pageOpens);
        // Whichever layout is in use, the metrics are visible somewhere.
        EXPECT_NE(shown<QWidget>(root.get(), "metricGrid"), nullptr);
    }
}

TEST_F(ShellTest, ANarrowRunThatFailsStaysOnTheInputWithTheMessage)
{
    build(600);
    workspace->loadSample();
    // An empty hours value makes the run end with a message instead of a result.
    workspace->setValue("hours", "");
    settle();
    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->message().has_value(); }));
    settle();
    EXPECT_EQ(shell()->resultsPage(), nullptr);
    // The narrow shell stays on the input screen and shows the workspace's message word for word.
    EXPECT_EQ(shown<QLabel>(root.get(), "messageText")->text().toStdString(), *workspace->message());
}

// Every shown control of `page` lies inside the window's width, and no scrolling column
// needs more width than it has.
void expectNothingClipped(QWidget* root, QWidget* page)
{
    // Each visible scroll area's content must fit its viewport's width, so no column needs a
    // horizontal scroll.
    for (const QScrollArea* column : page->findChildren<QScrollArea*>()) {
        if (column->isVisibleTo(root) && column->widget()) {
            SCOPED_TRACE(column->objectName().toStdString());
            EXPECT_LE(column->widget()->minimumSizeHint().width(), column->viewport()->width());
        }
    }
    // Hidden controls are skipped; each visible one must lie within the window once mapped to its
    // coordinates.
    for (QWidget* control : controlsInReadingOrder(page)) {
        if (!control->isVisibleTo(root))
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        // Builds the control's rectangle in window coordinates so both edges can be compared with
        // 0 and width - 1.
        const QRect placed(control->mapTo(root, QPoint()), control->size());
        EXPECT_GE(placed.left(), 0);
        EXPECT_LE(placed.right(), root->width() - 1);
        // A control inside the window can still be squeezed, so its width is also held to at least
        // its own minimum size hint.
        EXPECT_GE(control->width(), control->minimumSizeHint().width());
    }
}

TEST_F(ShellTest, AtThreeHundredSixtyPixelsTheChipsAndActionsWrapAndNothingIsClipped)
{
    build(360);
    workspace->loadSample();
    settle();
    // The input screen is checked with the sample loaded, then the narrow results page once a run
    // opens it.
    expectNothingClipped(root.get(), home());
    // loadSampleAndRun loads the sample again before pressing Run.
    loadSampleAndRun();
    ASSERT_NE(shell()->resultsPage(), nullptr);
    expectNothingClipped(root.get(), shell()->resultsPage());
    // Three chips and two actions do not fit on one line of 360 pixels each.
    const auto* high = shown<QPushButton>(root.get(), "chip-high");
    const auto* info = shown<QPushButton>(root.get(), "chip-info");
    const auto* report = shown<QPushButton>(root.get(), "reportButton");
    const auto* csv = shown<QPushButton>(root.get(), "csvButton");
    ASSERT_TRUE(high && info && report && csv);
    const int chipsWidth = high->width() + info->width() + shown<QPushButton>(root.get(), "chip-medium")->width();
    // Wrapping is required only when the three chip widths plus 16 pixels exceed the row's width.
    // With metrics that let them fit on one line, the check is skipped instead of failing.
    if (chipsWidth + 16 > high->parentWidget()->width()) {
        EXPECT_GT(info->y(), high->y());
    }
    // The same rule for the two action buttons, with 8 pixels added.
    if (report->width() + csv->width() + 8 > report->parentWidget()->width()) {
        EXPECT_GT(csv->y(), report->y());
    }
}

// The rates card at its narrowest: the rate box shows the whole "Hourly rate"
// placeholder, and the replace switch wraps instead of widening the card. The languages
// with the longest of the two texts, and one written right to left.
TEST_F(ShellTest, AtThreeHundredSixtyPixelsTheRatesCardFitsInTheLongestLanguages)
{
    LanguageServices services;
    // Translations come from the asset folder given at build time, so the real language files are
    // used.
    services.assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
    LanguageState::global().setServices(services);
    for (const char* language : {"es", "ru", "ar"}) {
        SCOPED_TRACE(language);
        // The language is loaded before build(), so each window is created already in that
        // language.
        LanguageState::global().loadLanguage(language);
        build(360);
        workspace->loadSample();
        settle();
        QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
        settle();
        expectNothingClipped(root.get(), home());
        const QLineEdit* rate = shown<QLineEdit>(root.get(), "rateValue-0");
        ASSERT_NE(rate, nullptr);
        // The text area: the box less its padding, border and Qt's own margin.
        EXPECT_GE(rate->width() - 2 * (10 + 1 + 2), rate->fontMetrics().horizontalAdvance(rate->placeholderText()));
        const QWidget* card = shown<QWidget>(root.get(), "ratesCard");
        // The card's right edge, mapped to window coordinates, must not pass the window's width.
        EXPECT_LE(card->mapTo(root.get(), QPoint(card->width(), 0)).x(), root->width());
    }
    // Restores English so that later tests do not inherit the last language of the loop.
    LanguageState::global().loadLanguage("en");
}

TEST_F(ShellTest, ArabicIsLaidOutRightToLeftInItsOwnTexts)
{
    LanguageServices services;
    services.assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
    LanguageState::global().setServices(services);
    LanguageState::global().loadLanguage("ar");
    build(1200);
    // Every value is read while Arabic is active; English is then restored before any check runs.
    const QString tagline = shown<QLabel>(root.get(), "tagline")->text();
    const QString layoutDirection = shown<QWidget>(root.get(), "inputPanel")->layoutDirection() == Qt::RightToLeft
        ? "right to left"
        : "left to right";
    const QString arabicTagline = translate(texts::tagline);
    LanguageState::global().loadLanguage("en");
    settle();
    EXPECT_EQ(layoutDirection, "right to left");
    EXPECT_EQ(tagline, arabicTagline);
    // Guards against a missing translation: if the lookup returned the English source, the tagline
    // check alone would still pass.
    EXPECT_NE(arabicTagline.toStdString(), std::string(texts::tagline));
}

// In another language, the texts the analysis and the drafts write reach the screens
// translated: the rounding sentence, the table chooser's titles, the Problem cells, a
// draft line that names its rate, and the error of a period without entries.
TEST_F(ShellTest, TheAnalysisTextsOnScreenFollowTheLanguage)
{
    LanguageServices services;
    services.assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
    LanguageState::global().setServices(services);
    LanguageState::global().loadLanguage("de");
    build(1200);
    InvoiceRules rules;
    // Rounding each entry up to 15 minutes produces the rounding sentence at the end of the
    // summary.
    rules.rounding.incrementMinutes = 15;
    workspace->setInvoiceRules(rules);
    loadSampleAndRun();
    const QString summary = shown<QLabel>(root.get(), "summary")->text();
    const auto* chooser = shown<QComboBox>(root.get(), "tableDropdown");
    ASSERT_NE(chooser, nullptr);
    QStringList titles;
    for (int i = 0; i < chooser->count(); ++i)
        titles.append(chooser->itemText(i));
    // The last table is the list of entries to fix, four rows per its title; the Problem text is
    // read from its last column.
    workspace->selectTable(chooser->count() - 1);
    settle();
    const QAbstractItemModel* model = shown<QTableView>(root.get(), "resultTable")->model();
    QStringList problems;
    for (int row = 0; row < model->rowCount(); ++row)
        problems.append(model->index(row, model->columnCount() - 1).data().toString());

    QTest::mouseClick(shown<QPushButton>(root.get(), "invoiceDraftsButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->invoiceDrafts() != nullptr; }));
    settle();
    // The first draft line is read before the drafts are closed, since the page goes away with
    // them.
    const QString firstLine = shell()->invoiceDraftsPage()->findChildren<QLabel*>("draftLine").at(0)->text();
    workspace->closeInvoiceDrafts();
    settle();

    // December 2026 holds none of the sample's entries, which run from 2026-11-02 to 2026-11-11,
    // so the run ends with the error message.
    workspace->setTimeOptions({.period = monthPeriod(2026, 12)});
    settle();
    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->message().has_value(); }));
    settle();
    const QString error = shown<QLabel>(root.get(), "messageText")->text();
    // The translated title is looked up while German is active, then compared after English is
    // back.
    const QString entriesToFix = translate(texts::entriesToFix);
    LanguageState::global().loadLanguage("en");

    EXPECT_TRUE(summary.endsWith("Pro Eintrag auf 15 Minuten aufgerundet.")) << summary.toStdString();
    EXPECT_EQ(titles.first(), "Stunden und Betrag nach Kunde (5)");
    EXPECT_NE(entriesToFix.toStdString(), std::string(texts::entriesToFix));
    EXPECT_EQ(titles.last(), entriesToFix + " (4)");
    EXPECT_EQ(problems,
        (QStringList{"Abrechenbare Zeit ohne Stundensatz",
            "Abrechenbare Zeit ohne Kunde: kann nicht abgerechnet werden", "Null, negative oder unlesbare Stunden",
            "Mehr als 12 Stunden an einem Tag erfasst"}));
    // The project name is wrapped in Unicode directional isolates (U+2068 and U+2069), so a name
    // in another script cannot reorder the sentence around it.
    EXPECT_EQ(firstLine, "\u2068Website redesign\u2069 zu 45.00 pro Stunde");
    EXPECT_EQ(error,
        "Der Zeitraum 2026-12-01 bis 2026-12-31 enthält keine Einträge: Die Daten der Datei reichen von 2026-11-02 "
        "bis 2026-11-11.");
}

// A rate rule and a rounding choice made on the input screen reach the results, the
// CSV file and the report: actual and rounded hours side by side, valued at the rule.
TEST_F(ShellTest, ARuleAndARoundingChoiceShowTheRoundedColumnAndTheNewValue)
{
    build(1200);
    workspace->loadSample();
    settle();
    // Northwind's entry without a rate (row 8, 1h 45m) is billed at 120.
    QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
    settle();
    // Typed into the client and rate boxes as a user would.
    QTest::keyClicks(shown<QComboBox>(root.get(), "rateClient-0"), "Northwind");
    QTest::keyClicks(shown<QLineEdit>(root.get(), "rateValue-0"), "120");
    // Each day's total up to half an hour: that 1h 45m becomes 2h.
    QComboBox* roundTo = shown<QComboBox>(root.get(), "roundTo");
    // setCurrentIndex alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted by hand for the widget to react.
    roundTo->setCurrentIndex(roundTo->findData(30));
    roundTo->activated(roundTo->currentIndex());
    QComboBox* per = shown<QComboBox>(root.get(), "roundPer");
    per->setCurrentIndex(1);
    per->activated(1);
    settle();
    // The choices are saved to the rules store as soon as they are made, before any run.
    EXPECT_EQ(doubles.rulesStore->kept, workspace->invoiceRules());

    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->result() != nullptr; }));
    settle();

    QStringList labels;
    QStringList values;
    for (const QLabel* label : shown<QWidget>(root.get(), "metricGrid")->findChildren<QLabel*>("metricLabel"))
        labels.append(label->text());
    for (const QLabel* value : shown<QWidget>(root.get(), "metricGrid")->findChildren<QLabel*>("metricValue"))
        values.append(value->text());
    // Index 0 is skipped; the rounded hours sit next to the actual billable hours.
    EXPECT_EQ(labels.mid(1, 2), (QStringList{"Billable hours", "Billable hours (rounded)"}));
    // 47.25 billable hours billed as 47.50; 1,977.50 + 2 x 120 = 2,217.50.
    EXPECT_EQ(values.mid(1, 2), (QStringList{"47.25", "47.50"}));
    EXPECT_TRUE(values.contains("2,217.50")) << values.join('|').toStdString();

    const QTableView* table = shown<QTableView>(root.get(), "resultTable");
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* model = table->model();
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings.append(model->headerData(column, Qt::Horizontal).toString());
    EXPECT_EQ(headings,
        (QStringList{"Client", "Hours", "Billable hours", "Rounded billable hours", "Billable share", "Value"}));
    QStringList northwind;
    // Row 1 is the second client: 11.75 billable hours of 17.75 gives 66.2%, and rounding per day
    // raises 11.75 to 12.00.
    for (int column = 0; column < model->columnCount(); ++column)
        northwind.append(model->index(1, column).data().toString());
    EXPECT_EQ(northwind, (QStringList{"Northwind", "17.75", "11.75", "12.00", "66.2%", "672.50"}));

    QTemporaryDir folder;
    // The scripted dialog records the bytes and writes them to this path, so the export runs its
    // real writing.
    doubles.saveDialog->answer = folder.filePath(QStringLiteral("clients.csv"));
    QTest::mouseClick(shown<QPushButton>(root.get(), "csvButton"), Qt::LeftButton);
    EXPECT_TRUE(doubles.saveDialog->bytes.startsWith(
        "Client,Hours,Billable hours,Rounded billable hours,Billable share,Value\r\n"));
    // Rows end in CRLF and the rounded column sits between billable hours and share, as in the
    // table.
    EXPECT_TRUE(doubles.saveDialog->bytes.contains("Northwind,17.75,11.75,12.00,66.2%,672.50\r\n"));
    doubles.saveDialog->answer = folder.filePath(QStringLiteral("tallyline-report.html"));
    QTest::mouseClick(shown<QPushButton>(root.get(), "reportButton"), Qt::LeftButton);
    // The report's rounded column heading appears three times.
    EXPECT_EQ(doubles.saveDialog->bytes.count("<th>Rounded billable hours</th>"), 3);
    EXPECT_TRUE(doubles.saveDialog->bytes.contains("Rounded up to 30 minutes per day"));
}

TEST_F(ShellTest, InvoiceDraftsOpenOnTheirPageRegroupSaveTheirLinesAndGoBack)
{
    build(1200);
    loadSampleAndRun();
    QTest::mouseClick(shown<QPushButton>(root.get(), "invoiceDraftsButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->invoiceDrafts() != nullptr; }));
    settle();
    QWidget* page = shell()->invoiceDraftsPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shell()->currentWidget(), page);
    const auto clients = page->findChildren<QLabel*>("draftClient");
    QStringList names;
    for (const QLabel* client : clients)
        names.append(client->text());
    EXPECT_EQ(names, (QStringList{"Northwind", "Atlas Corp", "Cedar Legal"}));
    // The second draft's subtotal.
    EXPECT_EQ(page->findChildren<QLabel*>("draftSubtotal").at(1)->text(), "1,215.00");
    EXPECT_EQ(shown<QLabel>(page, "draftWithoutRate")->text(),
        "Not on this draft: 1 billable entry without a rate (1.75 hours).");
    EXPECT_EQ(shown<QLabel>(page, "draftsWithoutClient")->text(),
        "On no draft: 1 billable entry without a client (2.00 hours, worth 80.00).");

    // A line per project and day: Atlas Corp's three days.
    auto* grouping = shown<QComboBox>(page, "invoiceGrouping");
    ASSERT_NE(grouping, nullptr);
    // The chooser carries an accessible name, since it has no visible label to read.
    EXPECT_EQ(grouping->accessibleName(), "Lines");
    grouping->setFocus();
    // Three presses of Down move the chooser to the grouping by day. The wait then also needs the
    // second draft to have rebuilt with its three lines.
    QTest::keyClick(grouping, Qt::Key_Down);
    QTest::keyClick(grouping, Qt::Key_Down);
    QTest::keyClick(grouping, Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] {
        return workspace->invoiceGrouping() == LineGrouping::day && workspace->invoiceDrafts()
            && workspace->invoiceDrafts()->drafts[1].lines.size() == 3;
    }));
    settle();
    EXPECT_EQ(page->findChildren<QLabel*>("draftLine").at(2)->text(), "Mobile app, 2026-11-03");

    QTemporaryDir folder;
    doubles.saveDialog->answer = folder.filePath(QStringLiteral("lines.csv"));
    QTest::mouseClick(shown<QPushButton>(page, "saveInvoiceLinesButton"), Qt::LeftButton);
    EXPECT_EQ(doubles.saveDialog->suggestedName, "tallyline-invoice-lines.csv");
    // The line text contains a comma and is quoted; 6.50 hours at 45.00 gives the 292.50 amount.
    EXPECT_TRUE(doubles.saveDialog->bytes.startsWith(
        "Client,Period start,Period end,Line,Project,Task,Person,Date,Quantity,Unit price,Amount\r\n"
        "Northwind,2026-11-02,2026-11-02,\"Website redesign, 2026-11-02 at 45.00 per hour\",Website redesign,,,"
        "2026-11-02,6.50,45.00,292.50\r\n"));
    // Saving the lines shows a notice, and the last one recorded holds its text.
    EXPECT_EQ(doubles.notice->shown.back().text, "Invoice lines saved.");

    QTest::mouseClick(shown<QToolButton>(page, "backButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(shell()->invoiceDraftsPage(), nullptr);
    EXPECT_EQ(shell()->currentWidget(), home());
}

// The months of the period list in each language's own order and standalone month name,
// with the year and the count in ASCII digits, and the count's form.
TEST_F(ShellTest, ThePeriodListWritesEachMonthAsTheLanguageDoes)
{
    LanguageServices services;
    services.assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
    LanguageState::global().setServices(services);
    struct Case {
        const char* language;
        QStringList months;
    };
    // Each case pairs the two months' labels with their entry counts, 2 and 1, so both the plural
    // and the singular form are checked.
    const Case cases[] = {
        {"ja", {"2026年10月 \u00B7 2 件", "2026年11月 \u00B7 1 件"}},
        {"ru", {"окт. 2026 \u00B7 2 записи", "нояб. 2026 \u00B7 1 запись"}},
        {"ar", {"أكتوبر 2026 \u00B7 2 إدخالان", "نوفمبر 2026 \u00B7 1 إدخال"}},
        {"en", {"Oct 2026 \u00B7 2 entries", "Nov 2026 \u00B7 1 entry"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageState::global().loadLanguage(c.language);
        build(1200);
        // Two October entries (3 hours billable, 1 not) and one November entry (2 billable hours
        // at 50) give two months in the list.
        auto load = workspace->loadFile("time",
            "date,client,hours,billable,rate\n2026-10-30,Atlas,3,yes,50\n2026-10-31,Atlas,1,no,50\n"
            "2026-11-02,Atlas,2,yes,50\n",
            "two-months.csv");
        ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
        settle();
        const QComboBox* period = shown<QComboBox>(root.get(), "period");
        ASSERT_NE(period, nullptr);
        // Whole file, the two months, and Chosen dates.
        ASSERT_EQ(period->count(), 4);
        EXPECT_EQ((QStringList{period->itemText(1), period->itemText(2)}), c.months);
    }
}

TEST_F(ShellTest, AMonthPickedFromTheFileGivesThatMonthAloneAndSaysWhatWasLeftOut)
{
    build(1200);
    auto load = workspace->loadFile("time",
        "date,client,hours,billable,rate\n2026-10-30,Atlas,3,yes,50\n2026-10-31,Atlas,1,no,50\n"
        "2026-11-02,Atlas,2,yes,50\n",
        "two-months.csv");
    ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
    settle();
    QComboBox* period = shown<QComboBox>(root.get(), "period");
    ASSERT_NE(period, nullptr);
    QStringList entries;
    for (int i = 0; i < period->count(); ++i)
        entries.append(period->itemText(i));
    EXPECT_EQ(
        entries, (QStringList{"Whole file", "Oct 2026 \u00B7 2 entries", "Nov 2026 \u00B7 1 entry", "Chosen dates"}));
    // Picks November. The second totals choice adds the table by month that is checked at
    // tables[2].
    period->setCurrentIndex(2);
    period->activated(2);
    QComboBox* totalsBy = shown<QComboBox>(root.get(), "totalsBy");
    totalsBy->setCurrentIndex(1);
    totalsBy->activated(1);
    settle();
    // Picking a month fills the date boxes with its first and last day.
    EXPECT_EQ(shown<QLineEdit>(root.get(), "periodFrom")->text(), "2026-11-01");
    EXPECT_EQ(shown<QLineEdit>(root.get(), "periodTo")->text(), "2026-11-30");

    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->result() != nullptr; }));
    settle();
    QStringList values;
    for (const QLabel* value : shown<QWidget>(root.get(), "metricGrid")->findChildren<QLabel*>("metricValue"))
        values.append(value->text());
    // November alone gives 2.00 hours, all billable, 100.0%, and 2 x 50 = 100.00.
    EXPECT_EQ(values, (QStringList{"2.00", "2.00", "100.0%", "100.00", "0"}));
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains("Entries outside the period"));
    // The two October entries were left out: 3 + 1 = 4.00 hours, of which 3.00 billable.
    EXPECT_TRUE(texts.contains("Period 2026-11-01 to 2026-11-30: 2 entries outside it were left out (4.00 hours, "
                               "3.00 billable)."))
        << texts.join('|').toStdString();
    ASSERT_EQ(workspace->result()->tables[2].title, "Hours by month");
    EXPECT_EQ(workspace->result()->tables[2].rows,
        (std::vector<std::vector<std::string>>{{"2026-11", "Atlas", "2.00", "2.00", "100.0%", "100.00"}}));

    // The drafts bill the month picked, as the result does.
    QTest::mouseClick(shown<QPushButton>(root.get(), "invoiceDraftsButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return workspace->invoiceDrafts() != nullptr; }));
    ASSERT_EQ(workspace->invoiceDrafts()->drafts.size(), 1u);
    EXPECT_EQ(workspace->invoiceDrafts()->drafts[0].periodStart, "2026-11-01");
    EXPECT_EQ(workspace->invoiceDrafts()->drafts[0].subtotal, "100.00");
    workspace->closeInvoiceDrafts();
    settle();

    // Another choice clears the result; "Start over" sets the period back to the whole file.
    period->setCurrentIndex(0);
    period->activated(0);
    EXPECT_EQ(workspace->result(), nullptr);
    // October is picked so that Start over has a non-default period to reset.
    period->setCurrentIndex(1);
    period->activated(1);
    workspace->startOver();
    EXPECT_EQ(workspace->timeOptions(), TimeOptions{});
}

} // namespace
} // namespace tallyline::test_support
