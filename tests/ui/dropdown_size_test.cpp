// The mapping's and the rates card's dropdowns are sized for a number of characters and
// an icon, and the result's table dropdown for its longest entry, as Qt sizes them under
// AdjustToMinimumContentsLengthWithIcon and AdjustToContents, in the window's style
// sheet and after a change of font. The lists of the mapping, one per field and rebuilt
// with every file, and of the result, rebuilt with every run, stay unbuilt until opened.

#include "ui_doubles.h"

#include "ui/dropdown.h"
#include "workspace/workspace.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

TEST(DropdownSize, MatchesQtsSizePoliciesWithoutBuildingTheList)
{
    Doubles doubles;
    const auto root = showWindow(doubles, 1200, 800);
    root->findChild<Workspace*>()->loadSample();
    settle();
    QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
    auto run = root->findChild<Workspace*>()->runAnalysis();
    ASSERT_TRUE(waitUntil([&] { return run.isFinished(); }));
    settle();

    struct Case {
        const char* objectName;
        QComboBox::SizeAdjustPolicy policy;
        int characters;
        bool listUnbuilt;
    };
    constexpr auto forCharacters = QComboBox::AdjustToMinimumContentsLengthWithIcon;
    for (const Case& sized : {Case{"dropdown-client", forCharacters, 12, true},
             Case{"rateScope-0", forCharacters, 3, false}, Case{"rateClient-0", forCharacters, 6, false},
             Case{"tableDropdown", QComboBox::AdjustToContents, 0, true}}) {
        SCOPED_TRACE(sized.objectName);
        auto* dropdown = shown<Dropdown>(root.get(), sized.objectName);
        ASSERT_NE(dropdown, nullptr);
        if (sized.listUnbuilt) {
            EXPECT_EQ(dropdown->findChild<QAbstractItemView*>(), nullptr);
        }

        // Beside it, so that the same rules of the style sheet reach both.
        QComboBox reference(dropdown->parentWidget());
        reference.setEditable(dropdown->isEditable());
        reference.setSizeAdjustPolicy(sized.policy);
        reference.setMinimumContentsLength(sized.characters);
        for (int i = 0; i < dropdown->count(); ++i)
            reference.addItem(dropdown->itemText(i));
        reference.ensurePolished();
        EXPECT_EQ(dropdown->sizeHint(), reference.sizeHint());
        EXPECT_EQ(dropdown->minimumSizeHint(), reference.minimumSizeHint());

        QFont larger = dropdown->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        dropdown->setFont(larger);
        reference.setFont(larger);
        EXPECT_EQ(dropdown->sizeHint(), reference.sizeHint());
        EXPECT_GT(dropdown->sizeHint().width(), dropdown->fontMetrics().horizontalAdvance(u'X') * sized.characters);
        if (sized.policy == QComboBox::AdjustToContents) {
            dropdown->addItem(dropdown->itemText(0).repeated(3));
            reference.addItem(dropdown->itemText(0).repeated(3));
            EXPECT_EQ(dropdown->sizeHint(), reference.sizeHint());
        }
    }
}

} // namespace
} // namespace tallyline::test_support
