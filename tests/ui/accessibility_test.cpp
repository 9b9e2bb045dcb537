// Keyboard and screen-reader use of the whole window: Tab reaches every control once,
// in reading order (mirrored right to left), every control has a name a screen reader
// can read, and the results table takes the focus and follows the arrow keys.

#include "ui_doubles.h"

#include "i18n/language_state.h"
#include "i18n/translatable_texts.h"
#include "i18n/translations.h"
#include "ui/app_shell.h"
#include "ui/focus_chain.h"
#include "ui/home_page.h"
#include "workspace/workspace.h"

#include <QAccessible>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The text of the label a screen reader announces with the control: on Linux Qt gives a
// dropdown's label as a relation and the current entry as its name.
QString labelledBy(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {};
    const auto labels = accessible->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name);
}

QString describe(const QWidget* widget)
{
    return widget ? widget->objectName() + " (" + widget->metaObject()->className() + ")" : QStringLiteral("none");
}

class AccessibilityTest : public ::testing::Test {
protected:
    ~AccessibilityTest() override
    {
        root.reset();
        LanguageState::global().loadLanguage("en");
    }

    void build(int width, int height = 900)
    {
        root = showWindow(doubles, width, height);
        workspace = root->findChild<Workspace*>();
        workspace->loadSample();
        auto run = workspace->runAnalysis();
        ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
        settle();
    }

    // The controls Tab reaches from `first`, in order, until it comes back to `first`.
    QList<QWidget*> walkTabChain(QWidget* first)
    {
        first->setFocus(Qt::TabFocusReason);
        QList<QWidget*> reached;
        for (QWidget* focused = QApplication::focusWidget(); focused && reached.size() < 200;) {
            if (reached.contains(focused))
                break;
            reached.append(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
            focused = QApplication::focusWidget();
        }
        return reached;
    }

    // Which part of the wide window holds the widget: the header, the input screen or
    // the results screen.
    int regionOf(const QWidget* widget) const
    {
        const char* regions[] = {"headerBar", "inputPanel", "resultsPanel"};
        for (int i = 0; i < 3; ++i) {
            const QWidget* region = root->findChild<QWidget*>(regions[i]);
            if (region && region->isAncestorOf(widget))
                return i;
        }
        return -1;
    }

    // Each next control in the same region lies on a later line, or on the same line
    // further along the reading direction.
    void expectReadingOrder(const QList<QWidget*>& reached, Qt::LayoutDirection direction)
    {
        for (qsizetype i = 1; i < reached.size(); ++i) {
            SCOPED_TRACE(describe(reached[i - 1]).toStdString() + " then " + describe(reached[i]).toStdString());
            const int region = regionOf(reached[i]);
            ASSERT_GE(region, regionOf(reached[i - 1]));
            if (region != regionOf(reached[i - 1]))
                continue;
            const QRect before(reached[i - 1]->mapTo(root.get(), QPoint()), reached[i - 1]->size());
            const QRect after(reached[i]->mapTo(root.get(), QPoint()), reached[i]->size());
            const bool sameLine = after.top() < before.bottom() && before.top() < after.bottom();
            if (!sameLine)
                EXPECT_GE(after.top(), before.bottom());
            else if (direction == Qt::LeftToRight)
                EXPECT_GE(after.left(), before.right());
            else
                EXPECT_LE(after.right(), before.left());
        }
    }

    // Every control a user can reach now: shown, enabled and taking Tab.
    QList<QWidget*> reachableControls() const
    {
        QList<QWidget*> controls;
        for (QWidget* control : controlsInReadingOrder(root.get())) {
            if (control->isVisibleTo(root.get()) && control->isEnabled())
                controls.append(control);
        }
        return controls;
    }

    Doubles doubles;
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
};

TEST_F(AccessibilityTest, TabReachesEveryControlOnceInReadingOrderAndEachHasAName)
{
    struct Case {
        const char* language;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {{"en", Qt::LeftToRight}, {"ar", Qt::RightToLeft}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageServices services;
        services.assets = std::make_shared<DirectoryAssetBundle>(QDir(QStringLiteral(TALLYLINE_ASSET_ROOT)));
        LanguageState::global().setServices(services);
        LanguageState::global().loadLanguage(c.language);
        ASSERT_NO_FATAL_FAILURE(build(1200));
        ASSERT_EQ(root->findChild<QWidget*>("inputPanel")->layoutDirection(), c.direction);
        // A rate rule brings its line of controls; the run after it brings the result back.
        QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
        auto run = workspace->runAnalysis();
        ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
        settle();

        const QList<QWidget*> controls = reachableControls();
        ASSERT_GE(controls.size(), 15);
        const QList<QWidget*> reached = walkTabChain(controls.front());
        QStringList reachedNames;
        for (QWidget* widget : reached)
            reachedNames.append(describe(widget));
        EXPECT_EQ(reached, controls) << reachedNames.join(", ").toStdString();
        expectReadingOrder(reached, c.direction);
        for (QWidget* widget : reached)
            EXPECT_FALSE(accessibleName(widget).isEmpty()) << describe(widget).toStdString();
        for (const char* name : {"dropdown-hours", "option-maxday", "rateScope-0", "rateValue-0", "rateRemove-0",
                 "rateClient-0", "addRate", "ratesReplace", "roundTo", "runButton", "chip-high", "tableDropdown",
                 "search-0", "resultTable", "csvButton", "fileButton"}) {
            EXPECT_TRUE(reached.contains(shown<QWidget>(root.get(), name))) << name;
        }
    }
}

TEST_F(AccessibilityTest, ControlsAreNamedByTheirLabelTextOrTooltip)
{
    build(1200);
    struct Case {
        const char* widget;
        QString name;
        QString label;
    };
    const ResultTable& byClient = workspace->result()->tables.front();
    const Case cases[] = {
        // A dropdown's name is its entry; its label comes as a relation.
        {"dropdown-client", "client", translate(texts::client)},
        {"dropdown-hours", "hours", translate(texts::hoursOrDuration)},
        {"option-rate_default", translate(texts::defaultHourlyRate), translate(texts::defaultHourlyRate)},
        {"search-0", translate(texts::searchRows), {}},
        {"tableDropdown",
            QStringLiteral("%1 (%2)").arg(QString::fromStdString(byClient.title)).arg(byClient.rows.size()), {}},
        {"resultTable", translate(workspace->result()->tables.front().title), {}},
        {"headerAction-Start over", translate(texts::startOver), {}},
        {"headerAction-Sample", translate(texts::sample), {}},
        {"chip-high", "High 1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        QWidget* widget = shown<QWidget>(root.get(), c.widget);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(accessibleName(widget), c.name);
        EXPECT_EQ(labelledBy(widget), c.label);
    }
}

TEST_F(AccessibilityTest, TheNarrowMoreAndBackButtonsAreNamed)
{
    build(600);
    auto* more = shown<QToolButton>(root.get(), "moreButton");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(accessibleName(more), translate(texts::more));
    QTest::mouseClick(shown<QPushButton>(root.get(), "runButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return root->findChild<AppShell*>()->resultsPage() != nullptr; }));
    settle();
    auto* back = shown<QToolButton>(root.get(), "backButton");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(accessibleName(back), translate(texts::back));
    EXPECT_EQ(back->toolTip(), translate(texts::back));
    // The results page has a Tab chain of its own, from the back button on.
    const QList<QWidget*> reached = walkTabChain(back);
    EXPECT_TRUE(reached.contains(shown<QTableView>(root.get(), "resultTable")));
}

TEST_F(AccessibilityTest, TheResultsTableTakesTheFocusAndThePageFollowsTheArrowKeys)
{
    build(1200, 420);
    auto* table = shown<QTableView>(root.get(), "resultTable");
    ASSERT_NE(table, nullptr);
    auto* page = root->findChild<QScrollArea*>("resultsPanel");
    ASSERT_EQ(page->verticalScrollBar()->value(), 0);
    table->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    EXPECT_TRUE(table->currentIndex().isValid());
    EXPECT_GT(page->verticalScrollBar()->value(), 0);
}

} // namespace
} // namespace tallyline::test_support
