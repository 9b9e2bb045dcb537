// Where the keyboard focus goes when the program, not the user, changes what is shown:
// a link that hides itself, a run button that turns off, a run that ends.

#include "ui_doubles.h"

#include "ui/app_shell.h"
#include "workspace/workspace.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

QString focusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

bool holdsFocus(const QWidget* region)
{
    const QWidget* focused = QApplication::focusWidget();
    return region && focused && (focused == region || region->isAncestorOf(focused));
}

class FocusTest : public ::testing::Test {
protected:
    void build(int width, int height = 900)
    {
        root = showWindow(doubles, width, height);
        workspace = root->findChild<Workspace*>();
    }

    void load(const char* csv)
    {
        auto load = workspace->loadFile("time", csv, "export.csv");
        ASSERT_TRUE(waitUntil([&] { return load.isFinished(); }));
        settle();
    }

    Doubles doubles;
    std::unique_ptr<QWidget> root;
    Workspace* workspace = nullptr;
};

// A time-tracker export whose "To" column is taken for the client: the link under the
// client dropdown offers "Customer", and the project dropdown comes next.
constexpr const char* customerExport = "Date,To,Customer,Project,Duration,Tags,VAT-ID,Order number\n"
                                       "2026-11-02,11:30,Acme,Web,2:30,a,DE1,7\n"
                                       "2026-11-03,17:00,Bolt,App,3:30,b,DE2,8\n";

TEST_F(FocusTest, AfterTheLinkTheFocusIsOnItsDropdownAndTheWheelOverTheNextOneScrollsThePage)
{
    build(1200, 420);
    load(customerExport);
    ASSERT_EQ(workspace->fieldValues().at("client"), "to");
    ASSERT_EQ(workspace->fieldValues().at("project"), "project");
    QPushButton* link = shown<QPushButton>(root.get(), "suggestion-client");
    ASSERT_NE(link, nullptr);
    QTest::mouseClick(link, Qt::LeftButton);
    settle();
    EXPECT_EQ(workspace->fieldValues().at("client"), "customer");
    EXPECT_EQ(focusedName(), "dropdown-client");

    QComboBox* project = shown<QComboBox>(root.get(), "dropdown-project");
    auto* page = root->findChild<QScrollArea*>("inputPanel");
    const int scrolledBefore = page->verticalScrollBar()->value();
    turnWheel(project, 3);
    EXPECT_EQ(workspace->fieldValues().at("client"), "customer");
    EXPECT_EQ(workspace->fieldValues().at("project"), "project");
    EXPECT_GT(page->verticalScrollBar()->value(), scrolledBefore);
}

TEST_F(FocusTest, ARunKeepsTheFocusOutOfTheHeaderAndEndsOnItsResultOrItsError)
{
    struct Case {
        const char* name;
        int width;
        bool hoursMapped;
        // The object that holds the focus when the run has ended.
        const char* focusedAtTheEnd;
        const char* region;
    };
    const Case cases[] = {
        {"wide", 1200, true, "summary", "resultsPanel"},
        {"narrow", 600, true, "summary", "resultsPage"},
        {"failed", 1200, false, "messageText", "inputPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.width);
        workspace->loadSample();
        if (!c.hoursMapped)
            workspace->setValue("hours", "");
        settle();
        QPushButton* run = shown<QPushButton>(root.get(), "runButton");
        QTest::mouseClick(run, Qt::LeftButton);
        // The run has started and turned its button off; its outcome needs the event loop.
        ASSERT_TRUE(workspace->busy());
        EXPECT_FALSE(holdsFocus(root->findChild<QWidget*>("headerBar"))) << focusedName().toStdString();
        EXPECT_TRUE(holdsFocus(root->findChild<QWidget*>("inputPanel"))) << focusedName().toStdString();

        ASSERT_TRUE(waitUntil([&] { return !workspace->busy(); }));
        settle();
        EXPECT_EQ(focusedName(), c.focusedAtTheEnd);
        EXPECT_TRUE(holdsFocus(root->findChild<QWidget*>(c.region)));
    }
}

} // namespace
} // namespace tallyline::test_support
