// The wheel over any dropdown of the window, closed or open, focused or not: over a
// closed one it scrolls the page and leaves the choice alone; the keyboard and the open
// list still change it.

#include "ui_doubles.h"

#include "workspace/workspace.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tallyline::test_support {
namespace {

QScrollArea* pageOf(QWidget* widget)
{
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* page = qobject_cast<QScrollArea*>(parent))
            return page;
    }
    return nullptr;
}

enum class DropdownState { closedUnfocused, closedFocused, listOpen };

class DropdownWheelTest : public ::testing::Test {
protected:
    DropdownWheelTest()
    {
        // Wide, so both screens are shown, and low, so both pages scroll.
        root = showWindow(doubles, 1200, 420);
        workspace = root->findChild<Workspace*>();
        workspace->loadSample();
        settle();
        QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
        auto run = workspace->runAnalysis();
        EXPECT_TRUE(waitUntil([&] { return run.isFinished(); }));
        settle();
    }

    Doubles doubles;
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
};

TEST_F(DropdownWheelTest, TheWheelScrollsThePageOverAClosedDropdownAndOnlyTheKeyboardOrTheListChangesIt)
{
    struct Kind {
        const char* name;
        const char* objectName;
        // What the dropdown stands for in the workspace, as text.
        std::function<std::string(const Workspace&)> choice;
    };
    // The table chooser first, as any other choice clears the result; the scope last,
    // as its keys end on a scope without a client box.
    const Kind kinds[] = {
        {"table chooser", "tableDropdown", [](const Workspace& w) { return std::to_string(w.tableIndex()); }},
        {"column", "dropdown-client", [](const Workspace& w) { return w.fieldValues().at("client"); }},
        {"rate name", "rateClient-0", [](const Workspace& w) { return w.invoiceRules().rateRules.at(0).client; }},
        {"rate scope", "rateScope-0",
            [](const Workspace& w) { return std::to_string(int(w.invoiceRules().rateRules.at(0).scope)); }},
        {"rounding", "roundTo",
            [](const Workspace& w) { return std::to_string(w.invoiceRules().rounding.incrementMinutes); }},
    };
    const DropdownState states[]
        = {DropdownState::closedUnfocused, DropdownState::closedFocused, DropdownState::listOpen};
    const char* stateNames[] = {"closed and unfocused", "closed and focused", "list open"};

    for (const Kind& kind : kinds) {
        for (const DropdownState state : states) {
            SCOPED_TRACE(std::string(kind.name) + ", " + stateNames[int(state)]);
            QComboBox* dropdown = shown<QComboBox>(root.get(), kind.objectName);
            ASSERT_NE(dropdown, nullptr);
            QScrollArea* page = pageOf(dropdown);
            ASSERT_NE(page, nullptr);
            ASSERT_GT(page->verticalScrollBar()->maximum(), 0);
            page->verticalScrollBar()->setValue(0);
            if (state == DropdownState::closedUnfocused)
                root->setFocus();
            else
                dropdown->setFocus(Qt::OtherFocusReason);
            if (state == DropdownState::listOpen)
                dropdown->showPopup();
            settle();
            // An open list is a popup window that holds the keyboard while it is open.
            if (state != DropdownState::listOpen) {
                ASSERT_EQ(dropdown->hasFocus(), state == DropdownState::closedFocused);
            }
            ASSERT_EQ(dropdown->view()->isVisible(), state == DropdownState::listOpen);
            const std::string before = kind.choice(*workspace);

            turnWheel(state == DropdownState::listOpen ? dropdown->view()->viewport() : dropdown, 2);
            EXPECT_EQ(kind.choice(*workspace), before);
            if (state == DropdownState::listOpen)
                EXPECT_EQ(page->verticalScrollBar()->value(), 0);
            else
                EXPECT_GT(page->verticalScrollBar()->value(), 0);

            // The keys still choose: an arrow on the focused dropdown, or in the open
            // list an arrow back to the entry before and Enter.
            if (state == DropdownState::closedFocused)
                QTest::keyClick(dropdown, Qt::Key_Down);
            if (state == DropdownState::listOpen) {
                QTest::keyClick(dropdown->view(), Qt::Key_Up);
                QTest::keyClick(dropdown->view(), Qt::Key_Return);
            }
            if (state == DropdownState::closedUnfocused)
                continue;
            settle();
            EXPECT_NE(kind.choice(*workspace), before);
        }
    }
}

} // namespace
} // namespace tallyline::test_support
