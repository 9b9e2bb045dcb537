/*
 * Drives the input panel through a real Workspace. Each test loads the sample or a CSV text, then
 * clicks, types or emits dropdown signals. It lets the panel catch up with settle(), or polls a
 * load or run handle with waitUntil(). It then finds widgets by object name with shown<T>() and
 * compares what they show with what the workspace stored, using a nullptr from shown<T>() to check
 * that a widget is absent. The fixture builds the panel on the workspace with a run action that
 * only counts its calls in runs.
 */
#include "../analysis/timesheet_test_support.h"
#include "ui_doubles.h"

#include "analysis/timesheet_tool.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "mapping/column_check.h"
#include "ui/input_panel.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace tallyline::test_support {
namespace {

using timesheet_test::metricLabelled;

// Converts a UTF-8 string_view to QString using its explicit length, so the view need not be
// null-terminated; the tests use it to compare labels with the shared text constants.
QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Collects each entry text of a dropdown in index order, so a test can check which columns or
// choices it offers and in what order.
QStringList entriesOf(const QComboBox* dropdown)
{
    QStringList entries;
    for (int i = 0; i < dropdown->count(); ++i)
        entries.append(dropdown->itemText(i));
    return entries;
}

// Builds the panel over a fresh Workspace with a run action that only counts its calls. Members
// are constructed in declaration order, so doubles, services, workspace and runs must stay
// declared before panel, which is given them when it is built.
class InputPanelTest : public ::testing::Test {
protected:
    InputPanelTest()
        : panel(workspace, services, [this] { ++runs; })
    {
        // Shows the panel at a fixed size and settles once, so every test starts from the panel as
        // built for an empty workspace.
        panel.resize(440, 1400);
        panel.show();
        settle();
    }

    // Dropdowns are named after the field key they map, so dropdown("client") looks up
    // "dropdown-client"; before a table is loaded there are none and this gives nullptr.
    QComboBox* dropdown(const char* key) { return shown<QComboBox>(&panel, QStringLiteral("dropdown-") + key); }

    Doubles doubles;
    ScreenServices services = doubles.screens();
    Workspace workspace;
    int runs = 0;
    InputPanel panel;
};

// With no file loaded only the option boxes exist, holding the defaults 0 and 12; there are no
// dropdowns, no banner and no progress, and the run button is off.
TEST_F(InputPanelTest, StartsWithTheOptionsOnlyAndTheRunButtonOff)
{
    EXPECT_EQ(shown<QLabel>(&panel, "tagline")->text(), q(texts::tagline));
    EXPECT_EQ(shown<QLineEdit>(&panel, "option-rate_default")->text(), "0");
    EXPECT_EQ(shown<QLineEdit>(&panel, "option-maxday")->text(), "12");
    EXPECT_TRUE(panel.findChildren<QComboBox*>().isEmpty());
    EXPECT_FALSE(shown<QPushButton>(&panel, "runButton")->isEnabled());
    EXPECT_EQ(shown<QPushButton>(&panel, "fileButton")->text(), q(texts::chooseFile));
    EXPECT_EQ(shown<QLabel>(&panel, "privacyNote")->text(), q(texts::privacyNote));
    EXPECT_EQ(shown<QWidget>(&panel, "messageBanner"), nullptr);
    EXPECT_EQ(shown<QProgressBar>(&panel, "progress"), nullptr);
}

TEST_F(InputPanelTest, AfterTheSampleTheCardNamesTheFileAndEveryDropdownShowsItsColumn)
{
    workspace.loadSample();
    settle();
    // The sample has 12 rows; the file line joins its name and row count with a middle dot.
    EXPECT_EQ(shown<QLabel>(&panel, "fileLine")->text(), QStringLiteral("sample-time.csv \u00B7 12 rows"));
    EXPECT_EQ(shown<QPushButton>(&panel, "fileButton")->text(), q(texts::replaceFile));
    EXPECT_TRUE(shown<QPushButton>(&panel, "runButton")->isEnabled());
    // The sample's column names equal the field keys, so each dropdown is expected to show its own
    // key as the chosen column.
    for (const char* key : {"hours", "client", "project", "person", "date", "billable", "rate"}) {
        SCOPED_TRACE(key);
        ASSERT_NE(dropdown(key), nullptr);
        EXPECT_EQ(dropdown(key)->currentText(), QString::fromLatin1(key));
    }
}

TEST_F(InputPanelTest, OnlyOptionalColumnsOfferNone)
{
    workspace.loadSample();
    settle();
    // Hours is required and must not offer "(none)"; each optional field offers it as entry 0.
    EXPECT_FALSE(entriesOf(dropdown("hours")).contains("(none)"));
    for (const char* key : {"client", "project", "person", "date", "billable", "rate"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(entriesOf(dropdown(key)).front(), "(none)");
    }
}

TEST_F(InputPanelTest, ChoosingNoneUnmapsTheFieldAndHidesItsPreview)
{
    workspace.loadSample();
    settle();
    ASSERT_NE(shown<QLabel>(&panel, "preview-client"), nullptr);
    // Emitting activated by hand does not move the dropdown's selection, so the currentText check
    // below shows the panel re-reading the stored mapping; index 0 is "(none)".
    dropdown("client")->activated(0);
    settle();
    // Unmapping stores an empty string under the field's key rather than removing the key, so at()
    // finds it.
    EXPECT_EQ(workspace.fieldValues().at("client"), "");
    EXPECT_EQ(dropdown("client")->currentText(), "(none)");
    EXPECT_EQ(shown<QLabel>(&panel, "preview-client"), nullptr);
}

TEST_F(InputPanelTest, PreviewsTheMappedColumnsFirstValues)
{
    workspace.loadSample();
    settle();
    // The expected text is built from the same columnPreview of the loaded table. Each sample is
    // wrapped between U+2068 and U+2069, and the samples are joined after "e.g.".
    const LoadedTable& table = workspace.loadedTables().at("time");
    QStringList samples;
    for (const std::string& sample : columnPreview(table, "hours"))
        samples.append(QChar(0x2068) + QString::fromStdString(sample) + QChar(0x2069));
    ASSERT_FALSE(samples.isEmpty());
    EXPECT_EQ(shown<QLabel>(&panel, "preview-hours")->text(), "e.g. " + samples.join(QStringLiteral(" \u00B7 ")));
}

TEST_F(InputPanelTest, WarnsWhenTheRateColumnHoldsYesNoFlags)
{
    workspace.loadSample();
    settle();
    // The sample maps rate to its own rate column, so no warning shows until a column of yes/no
    // flags is chosen.
    EXPECT_EQ(shown<QWidget>(&panel, "warning-rate"), nullptr);
    // findData looks an entry up by its data, the column key, not by the shown text.
    const int billableEntry = dropdown("rate")->findData("billable");
    ASSERT_GE(billableEntry, 0);
    dropdown("rate")->activated(billableEntry);
    settle();
    ASSERT_NE(shown<QWidget>(&panel, "warning-rate"), nullptr);
    QStringList shownTexts;
    for (const QLabel* label : shown<QWidget>(&panel, "warning-rate")->findChildren<QLabel*>())
        shownTexts.append(label->text());
    // The warning holds several labels; one of them must carry the yes/no-rates text, and all of
    // them are printed on failure.
    EXPECT_TRUE(shownTexts.contains(q(column_texts::yesNoRates))) << shownTexts.join('|').toStdString();
}

TEST_F(InputPanelTest, OptionBoxesStoreTheTrimmedTextAtEveryKeystrokeAndClearTheResult)
{
    workspace.loadSample();
    // A finished run leaves a result, so the test can see that typing in an option discards it.
    auto run = workspace.runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    ASSERT_NE(workspace.result(), nullptr);
    QLineEdit* rate = shown<QLineEdit>(&panel, "option-rate_default");
    rate->clear();
    // keyClicks sends one key at a time, so the value stored after the last key is what counts. "
    // 25 " is stored trimmed as "25", while the box keeps the blanks as typed.
    QTest::keyClicks(rate, " 25 ");
    EXPECT_EQ(workspace.fieldValues().at("rate_default"), "25");
    EXPECT_EQ(rate->text(), " 25 ");
    // Any change to an option clears the previous result.
    EXPECT_EQ(workspace.result(), nullptr);
}

TEST_F(InputPanelTest, StartOverPutsTheDefaultsBackIntoTheOptionBoxes)
{
    workspace.loadSample();
    settle();
    // Typing appends to the default "12", so the stored value becomes "125" before start over
    // restores "12".
    QTest::keyClicks(shown<QLineEdit>(&panel, "option-maxday"), "5");
    ASSERT_EQ(workspace.fieldValues().at("maxday"), "125");
    workspace.startOver();
    settle();
    EXPECT_EQ(shown<QLineEdit>(&panel, "option-maxday")->text(), "12");
    // Start over drops the table, so no hours dropdown should be left.
    EXPECT_TRUE(panel.findChildren<QComboBox*>().isEmpty() || !dropdown("hours"));
}

TEST_F(InputPanelTest, OptionBoxesAlwaysShowTheStoredValue)
{
    // Each step leaves the number of loaded tables as it was, so the boxes are not built
    // afresh: they must follow the stored value on their own.
    struct Case {
        const char* name;
        std::function<void(Workspace&)> before;
        std::function<void(Workspace&)> reset;
    };
    const Case cases[] = {
        {"sample over a loaded table", [](Workspace& w) { w.loadSample(); }, [](Workspace& w) { w.loadSample(); }},
        {"start over with no table", [](Workspace&) {}, [](Workspace& w) { w.startOver(); }},
    };
    // Each case sets up, types "50" into maxday, resets, and expects both option boxes back at
    // their defaults.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(workspace);
        settle();
        QLineEdit* maxday = shown<QLineEdit>(&panel, "option-maxday");
        maxday->clear();
        // The box is cleared first so the stored value is exactly "50", not the default with
        // digits appended.
        QTest::keyClicks(maxday, "50");
        ASSERT_EQ(workspace.fieldValues().at("maxday"), "50");
        c.reset(workspace);
        settle();
        EXPECT_EQ(shown<QLineEdit>(&panel, "option-maxday")->text(), "12");
        EXPECT_EQ(shown<QLineEdit>(&panel, "option-rate_default")->text(), "0");
    }
}

TEST_F(InputPanelTest, TypingKeepsTheFocusTheCursorAndTheBlanksOfTheBox)
{
    workspace.loadSample();
    settle();
    // Activating the window lets setFocus take effect, so hasFocus can be checked at the end.
    panel.window()->activateWindow();
    QLineEdit* rate = shown<QLineEdit>(&panel, "option-rate_default");
    rate->setFocus();
    // The cursor starts before the default "0", so typing " 4" gives " 40". The box keeps the
    // leading blank, the workspace stores "40", and the cursor ends after the two typed
    // characters, at position 2.
    rate->setCursorPosition(0);
    QTest::keyClicks(rate, " 4");
    EXPECT_EQ(workspace.fieldValues().at("rate_default"), "40");
    // The same widget is looked up again: the box must not be rebuilt while typing, or its focus
    // and cursor would be lost.
    EXPECT_EQ(shown<QLineEdit>(&panel, "option-rate_default"), rate);
    EXPECT_EQ(rate->text(), " 40");
    EXPECT_EQ(rate->cursorPosition(), 2);
    EXPECT_TRUE(rate->hasFocus());
}

TEST_F(InputPanelTest, ARunInProgressShowsProgressAndTurnsOnlyTheRunButtonOff)
{
    workspace.loadSample();
    settle();
    auto run = workspace.runAnalysis();
    // The first notification of the run has been sent synchronously.
    EXPECT_NE(shown<QProgressBar>(&panel, "progress"), nullptr);
    // During a run only the run button is off; the file button stays usable.
    EXPECT_FALSE(shown<QPushButton>(&panel, "runButton")->isEnabled());
    EXPECT_TRUE(shown<QPushButton>(&panel, "fileButton")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    // The progress bar goes away once the run has finished.
    EXPECT_EQ(shown<QProgressBar>(&panel, "progress"), nullptr);
}

TEST_F(InputPanelTest, AFailedLoadShowsItsMessageUnchangedInTheBanner)
{
    workspace.loadSample();
    // Loading empty content over the loaded sample fails. The banner shows the load's message word
    // for word, and the file line still names the sample.
    auto load = workspace.loadFile("time", "", "empty.csv");
    ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
    ASSERT_NE(shown<QWidget>(&panel, "messageBanner"), nullptr);
    EXPECT_EQ(shown<QLabel>(&panel, "messageText")->text(), "The file is empty.");
    EXPECT_EQ(shown<QLabel>(&panel, "fileLine")->text(), QStringLiteral("sample-time.csv \u00B7 12 rows"));
}

TEST_F(InputPanelTest, TheRunButtonCallsTheRunAction)
{
    workspace.loadSample();
    settle();
    // A left click on the enabled button calls the run action exactly once.
    QTest::mouseClick(shown<QPushButton>(&panel, "runButton"), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

// Loads the text as the timesheet, runs the analysis and waits for its result, so a
// test can see that a change clears it.
void loadAndRun(Workspace& workspace, const char* csv)
{
    auto load = workspace.loadFile("time", csv, "export.csv");
    ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
    auto run = workspace.runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    // An ASSERT here only returns from this helper, so the calling test goes on after a failure.
    ASSERT_NE(workspace.result(), nullptr);
    settle();
}

TEST_F(InputPanelTest, CtrlEnterRunsFromAnyControlOnceTheRunButtonIsOn)
{
    // Before any file the run button is off, so Ctrl+Return from the maxday box must not run.
    QLineEdit* maxDay = shown<QLineEdit>(&panel, "option-maxday");
    maxDay->setFocus();
    QTest::keyClick(maxDay, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(runs, 0) << "no file, no run";

    workspace.loadSample();
    settle();
    // The button's tooltip names the shortcut in the platform's own notation.
    EXPECT_EQ(shown<QPushButton>(&panel, "runButton")->toolTip(),
        QKeySequence(Qt::CTRL | Qt::Key_Enter).toString(QKeySequence::NativeText));
    // Ctrl with Return or with keypad Enter, from a line edit and from two dropdowns, each counts
    // as one run, so the three presses give runs == 3.
    for (const auto& [control, key] : {std::pair<QWidget*, Qt::Key>{maxDay, Qt::Key_Return},
             {dropdown("person"), Qt::Key_Enter}, {dropdown("hours"), Qt::Key_Return}}) {
        control->setFocus();
        QTest::keyClick(control, key, Qt::ControlModifier);
    }
    EXPECT_EQ(runs, 3);
    // Enter alone is the control's own key.
    QTest::keyClick(maxDay, Qt::Key_Return);
    EXPECT_EQ(runs, 3);
}

TEST_F(InputPanelTest, TheDateOrderIsOfferedOnceTheDatesAreReadAndTheWarningsBeforeItStay)
{
    // The dates' order comes with the column readings, after the table; the warning
    // under the hours is worked out with the table and must not be lost then.
    auto load = workspace.loadFile(
        "time", "Date,Client,Hours\n03/04/2024,Acme,\"2,5\"\n05/06/2024,Bolt,\"0,75\"\n", "export.csv");
    // Hours "2,5" and "0,75" bring a decimal-comma warning with its link. Both parts of 03/04 and
    // 05/06 are 12 or less, so the dates read either way and get an order link.
    ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
    settle();
    EXPECT_NE(shown<QWidget>(&panel, "warning-hours"), nullptr);
    EXPECT_NE(shown<QPushButton>(&panel, "decimalCommaLink-hours"), nullptr);
    EXPECT_NE(shown<QWidget>(&panel, "warning-date"), nullptr);
    EXPECT_NE(shown<QPushButton>(&panel, "dateOrderLink-date"), nullptr);
}

TEST_F(InputPanelTest, TheSuggestionLinkSetsTheBetterColumnAndClearsTheResult)
{
    // The "To" column holds times, yet client is mapped to it under the key "to". The panel warns
    // and offers Customer instead, and gives no suggestion for hours.
    loadAndRun(workspace, "Date,To,Customer,Duration\n2026-11-02,11:30,Acme,2:30\n2026-11-03,17:00,Bolt,3:30\n");
    ASSERT_EQ(workspace.fieldValues().at("client"), "to");
    ASSERT_NE(shown<QWidget>(&panel, "warning-client"), nullptr);
    QPushButton* link = shown<QPushButton>(&panel, "suggestion-client");
    ASSERT_NE(link, nullptr);
    // The column name in the link text is wrapped between U+2068 and U+2069, like the preview
    // samples.
    EXPECT_EQ(link->text(),
        translate(texts::useColumnInstead,
            {{QStringLiteral("column"), QChar(0x2068) + QStringLiteral("Customer") + QChar(0x2069)}}));
    EXPECT_EQ(shown<QPushButton>(&panel, "suggestion-hours"), nullptr);

    // Following the link stores the key "customer", drops the result, and removes both the warning
    // and the link.
    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.fieldValues().at("client"), "customer");
    EXPECT_EQ(workspace.result(), nullptr);
    EXPECT_EQ(dropdown("client")->currentText(), "Customer");
    EXPECT_EQ(shown<QWidget>(&panel, "warning-client"), nullptr);
    EXPECT_EQ(shown<QPushButton>(&panel, "suggestion-client"), nullptr);
}

TEST_F(InputPanelTest, TheAmountColumnIsOfferedButNotChosen)
{
    // "Amount (USD)" is not mapped by itself; the link maps it under the key "amountusd", the name
    // lowercased with the blank and brackets dropped.
    loadAndRun(workspace, "Client,Duration,Billable,Amount (USD)\nAcme,1:30,Yes,67.50\n");
    EXPECT_EQ(workspace.fieldValues().at("amount"), "");
    EXPECT_EQ(dropdown("amount")->currentText(), "(none)");
    QPushButton* link = shown<QPushButton>(&panel, "suggestion-amount");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.fieldValues().at("amount"), "amountusd");
    EXPECT_EQ(workspace.result(), nullptr);
}

TEST_F(InputPanelTest, ADecimalCommaIsOfferedUnderTheWarningAndInTheOptions)
{
    loadAndRun(workspace, "Client,Hours\nAcme,\"2,5\"\nBolt,\"0,75\"\n");
    QCheckBox* decimalComma = shown<QCheckBox>(&panel, "switch-decimal_comma");
    ASSERT_NE(decimalComma, nullptr);
    // The text wraps in a label beside the box, which carries it as its name.
    EXPECT_EQ(decimalComma->accessibleName(), translate(texts::decimalCommaSwitch));
    // The switch starts off. Without it "2,5" is read as 25, which the warning spells out with
    // both values wrapped.
    EXPECT_FALSE(decimalComma->isChecked());
    ASSERT_NE(shown<QWidget>(&panel, "warning-hours"), nullptr);
    QStringList warningTexts;
    for (const QLabel* label : shown<QWidget>(&panel, "warning-hours")->findChildren<QLabel*>())
        warningTexts.append(label->text());
    const auto isolated = [](const char* text) { return QChar(0x2068) + QString::fromUtf8(text) + QChar(0x2069); };
    EXPECT_TRUE(warningTexts.contains(translate(column_texts::decimalComma,
        {{QStringLiteral("value"), isolated("2,5")}, {QStringLiteral("reading"), isolated("25")}})))
        << warningTexts.join('|').toStdString();

    // The link under the warning turns the switch on, which clears the result, checks the box and
    // removes the warning.
    QTest::mouseClick(shown<QPushButton>(&panel, "decimalCommaLink-hours"), Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.fieldValues().at("decimal_comma"), "yes");
    EXPECT_EQ(workspace.result(), nullptr);
    EXPECT_TRUE(shown<QCheckBox>(&panel, "switch-decimal_comma")->isChecked());
    EXPECT_EQ(shown<QWidget>(&panel, "warning-hours"), nullptr);
    EXPECT_EQ(shown<QPushButton>(&panel, "decimalCommaLink-hours"), nullptr);

    // The analysis runs again so that the click below can be seen clearing a fresh result. Turning
    // the switch off brings the warning back.
    auto run = workspace.runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    shown<QCheckBox>(&panel, "switch-decimal_comma")->click();
    settle();
    EXPECT_EQ(workspace.fieldValues().at("decimal_comma"), "no");
    EXPECT_EQ(workspace.result(), nullptr);
    EXPECT_NE(shown<QWidget>(&panel, "warning-hours"), nullptr);

    // The switch is turned on again before start over, to show that start over resets it to "no".
    shown<QCheckBox>(&panel, "switch-decimal_comma")->click();
    workspace.startOver();
    settle();
    EXPECT_EQ(workspace.fieldValues().at("decimal_comma"), "no");
    EXPECT_FALSE(shown<QCheckBox>(&panel, "switch-decimal_comma")->isChecked());
}

TEST_F(InputPanelTest, AForeignNoOffersReadingYesNoInEveryLanguageUntilStartOver)
{
    loadAndRun(workspace, "Client,Hours,Billable\nAcme,2,Ja\nBolt,1,Nein\n");
    // At first both rows count as billable, 2 + 1 = 3.00 hours. Once yes/no is read in any
    // language, Nein counts as no, leaving Acme's 2.00.
    ASSERT_EQ(metricLabelled(*workspace.result(), "Billable hours").value, "3.00");
    QCheckBox* yesNo = shown<QCheckBox>(&panel, "switch-yes_no_any_language");
    ASSERT_NE(yesNo, nullptr);
    EXPECT_EQ(yesNo->accessibleName(), translate(texts::yesNoAnyLanguageSwitch));
    EXPECT_FALSE(yesNo->isChecked());
    QPushButton* link = shown<QPushButton>(&panel, "yesNoLink-billable");
    ASSERT_NE(link, nullptr);
    // The link in the billable warning carries the same text as the switch.
    EXPECT_EQ(link->text(), translate(texts::yesNoAnyLanguageSwitch));

    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.fieldValues().at("yes_no_any_language"), "yes");
    EXPECT_EQ(workspace.result(), nullptr);
    // The switch box found before the click is checked after it, so the option row was updated in
    // place.
    EXPECT_TRUE(yesNo->isChecked());
    EXPECT_EQ(shown<QWidget>(&panel, "warning-billable"), nullptr);
    EXPECT_EQ(shown<QPushButton>(&panel, "yesNoLink-billable"), nullptr);
    auto run = workspace.runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    EXPECT_EQ(metricLabelled(*workspace.result(), "Billable hours").value, "2.00");

    workspace.startOver();
    settle();
    EXPECT_EQ(workspace.fieldValues().at("yes_no_any_language"), "no");
    EXPECT_FALSE(shown<QCheckBox>(&panel, "switch-yes_no_any_language")->isChecked());
}

TEST_F(InputPanelTest, AKnownExportSaysItWasRecognisedUntilUndone)
{
    // No note shows before any file.
    EXPECT_EQ(shown<QWidget>(&panel, "mappingNote"), nullptr);
    loadAndRun(workspace,
        "Date,Client,Project,Task,Notes,Hours,Billable?,Invoiced?,First Name,Last Name,Employee?,Billable Rate,"
        "Billable Amount,Currency\n"
        "2026-11-02,Acme,Web,Design,Home,\"2,5\",Yes,No,Maren,Lind,Yes,\"95,0\",\"237,5\",EUR\n"
        "2026-11-03,Acme,Web,Design,Menu,\"1,5\",Yes,Yes,Tobin,Ash,No,\"95,0\",\"142,5\",EUR\n");
    // 237.50 is the first row's Billable Amount "237,5" read with a decimal comma; the second
    // row's 142,5 is not part of it.
    ASSERT_EQ(metricLabelled(*workspace.result(), "Value to invoice").value, "237.50");
    // The header matches a known export shape. The panel names that shape, joins first and last
    // name for person, maps Notes to description and turns the decimal comma on.
    ASSERT_NE(shown<QWidget>(&panel, "mappingNote"), nullptr);
    EXPECT_EQ(shown<QLabel>(&panel, "mappingNoteText")->text(),
        translate(texts::recognisedExport, {{QStringLiteral("shape"), translate(shape_texts::harvest)}}));
    EXPECT_EQ(dropdown("person")->currentText(), "First Name + Last Name");
    EXPECT_EQ(dropdown("description")->currentText(), "Notes");
    EXPECT_TRUE(shown<QCheckBox>(&panel, "switch-decimal_comma")->isChecked());
    EXPECT_EQ(shown<QWidget>(&panel, "warning-person"), nullptr);

    QPushButton* undo = shown<QPushButton>(&panel, "mappingNoteAction");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), translate(texts::undoRecognition));
    // Undo drops the recognised shape and the result and goes back to the plain mapping: person is
    // First Name alone, description is unmapped and the decimal comma is off.
    QTest::mouseClick(undo, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace.recognisedShape(), nullptr);
    EXPECT_EQ(workspace.result(), nullptr);
    EXPECT_EQ(shown<QWidget>(&panel, "mappingNote"), nullptr);
    EXPECT_EQ(dropdown("person")->currentText(), "First Name");
    EXPECT_EQ(dropdown("description")->currentText(), "(none)");
    EXPECT_FALSE(shown<QCheckBox>(&panel, "switch-decimal_comma")->isChecked());
    // The name split in two stays one choice away.
    EXPECT_TRUE(entriesOf(dropdown("person")).contains("First Name + Last Name"));
}

TEST_F(InputPanelTest, AFileOfAKnownLayoutSaysItsColumnsAreAsLastTimeUntilForgotten)
{
    // Layouts are kept in the store from doubles, whose kept list is checked below.
    workspace.keepLayoutsIn(doubles.layoutStore);
    const char* week = "Date,Client,Staff,Hours\n2026-11-02,Acme,Maren,2\n";
    loadAndRun(workspace, week);
    // On the first run of this header nothing is kept yet, so no note shows.
    EXPECT_EQ(shown<QWidget>(&panel, "mappingNote"), nullptr);
    // Maps person by hand to Staff, whose column key is "staff"; the next run keeps this layout,
    // giving exactly one kept entry.
    dropdown("person")->activated(dropdown("person")->findData(QStringLiteral("staff")));
    loadAndRun(workspace, week);
    EXPECT_EQ(doubles.layoutStore->kept.size(), 1u);

    // The third load of the same header finds the kept layout, so Staff comes back and the note
    // says the columns are as last time.
    loadAndRun(workspace, week);
    ASSERT_NE(shown<QWidget>(&panel, "mappingNote"), nullptr);
    EXPECT_EQ(shown<QLabel>(&panel, "mappingNoteText")->text(), translate(texts::columnsAsLastTime));
    QPushButton* forget = shown<QPushButton>(&panel, "mappingNoteAction");
    ASSERT_NE(forget, nullptr);
    EXPECT_EQ(forget->text(), translate(texts::forgetLayout));
    EXPECT_EQ(dropdown("person")->currentText(), "Staff");
    // Forget removes the kept layout and the mapping it brought, leaving person unmapped.
    QTest::mouseClick(forget, Qt::LeftButton);
    settle();
    EXPECT_EQ(shown<QWidget>(&panel, "mappingNote"), nullptr);
    EXPECT_EQ(dropdown("person")->currentText(), "(none)");
    EXPECT_TRUE(doubles.layoutStore->kept.empty());
}

TEST_F(InputPanelTest, RatesAndRoundingCardsComeWithAFile)
{
    // Neither card exists before a file is loaded.
    EXPECT_EQ(shown<QWidget>(&panel, "ratesCard"), nullptr);
    EXPECT_EQ(shown<QWidget>(&panel, "roundingCard"), nullptr);
    workspace.loadSample();
    settle();
    EXPECT_NE(shown<QWidget>(&panel, "ratesCard"), nullptr);
    ASSERT_NE(shown<QComboBox>(&panel, "roundTo"), nullptr);
    // These are the rounding choices in order; index 5 is "15 min", which the rounding test below
    // chooses.
    EXPECT_EQ(entriesOf(shown<QComboBox>(&panel, "roundTo")),
        (QStringList{"No rounding", "1 min", "5 min", "6 min", "10 min", "15 min", "30 min"}));
    // Direction and unit only matter once something is rounded.
    EXPECT_FALSE(shown<QComboBox>(&panel, "roundDirection")->isEnabled());
    EXPECT_FALSE(shown<QComboBox>(&panel, "roundPer")->isEnabled());
}

TEST_F(InputPanelTest, RateRulesAreAddedEditedAndRemovedInTheWorkspace)
{
    workspace.loadSample();
    settle();
    // Each click adds one rate rule; its widgets are named with the rule's index, here 0.
    QTest::mouseClick(shown<QPushButton>(&panel, "addRate"), Qt::LeftButton);
    settle();
    ASSERT_EQ(workspace.invoiceRules().rateRules.size(), 1u);

    // The names come from the file's mapped client column, in order of appearance.
    QComboBox* client = shown<QComboBox>(&panel, "rateClient-0");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(entriesOf(client), (QStringList{"Northwind", "Atlas Corp", "Internal", "Cedar Legal"}));
    // A client rule has no project dropdown.
    EXPECT_EQ(shown<QComboBox>(&panel, "rateProject-0"), nullptr);
    // Emitting activated by hand does not move the selection, so setCurrentIndex keeps the shown
    // choice in step; index 1 is Atlas Corp.
    client->activated(1);
    client->setCurrentIndex(1);
    // The rate is stored as typed, trimmed but not converted: "120,5 " becomes "120,5".
    QTest::keyClicks(shown<QLineEdit>(&panel, "rateValue-0"), "120,5 ");
    settle();
    EXPECT_EQ(workspace.invoiceRules().rateRules[0],
        (RateRule{.scope = RateScope::client, .client = "Atlas Corp", .project = "", .person = "", .rate = "120,5"}));

    // A project rule asks for the client and the project; a name not in the file may be typed.
    QComboBox* scope = shown<QComboBox>(&panel, "rateScope-0");
    // Scope index 1 is the project scope, as the checks below confirm.
    scope->setCurrentIndex(1);
    scope->activated(1);
    settle();
    QComboBox* project = shown<QComboBox>(&panel, "rateProject-0");
    ASSERT_NE(project, nullptr);
    // The project dropdown takes typed text, so a name absent from the file is stored.
    QTest::keyClicks(project, "Launch");
    settle();
    EXPECT_EQ(workspace.invoiceRules().rateRules[0].scope, RateScope::project);
    EXPECT_EQ(workspace.invoiceRules().rateRules[0].project, "Launch");

    // The replace box stores its state at once, without a settle.
    shown<QCheckBox>(&panel, "ratesReplace")->click();
    EXPECT_TRUE(workspace.invoiceRules().rulesReplaceFileRates);
    // Removing rule 0 leaves no rules and no widgets for it.
    QTest::mouseClick(shown<QToolButton>(&panel, "rateRemove-0"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(workspace.invoiceRules().rateRules.empty());
    EXPECT_EQ(shown<QWidget>(&panel, "rateRule-0"), nullptr);
}

TEST_F(InputPanelTest, ChangingARuleOrTheRoundingClearsTheResult)
{
    workspace.loadSample();
    // A finished run is needed so the rounding change can be seen clearing it.
    auto run = workspace.runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    ASSERT_NE(workspace.result(), nullptr);
    QComboBox* roundTo = shown<QComboBox>(&panel, "roundTo");
    // Index 5 is "15 min"; choosing it alone gives direction up and unit entry.
    roundTo->setCurrentIndex(5);
    roundTo->activated(5);
    settle();
    EXPECT_EQ(workspace.invoiceRules().rounding,
        (Rounding{.incrementMinutes = 15, .direction = RoundingDirection::up, .unit = RoundingUnit::entry}));
    EXPECT_EQ(workspace.result(), nullptr);
    // With a step chosen, the direction box is enabled.
    EXPECT_TRUE(shown<QComboBox>(&panel, "roundDirection")->isEnabled());
    QComboBox* per = shown<QComboBox>(&panel, "roundPer");
    // Index 1 of the per box is day.
    per->setCurrentIndex(1);
    per->activated(1);
    EXPECT_EQ(workspace.invoiceRules().rounding.unit, RoundingUnit::day);
}

} // namespace
} // namespace tallyline::test_support
