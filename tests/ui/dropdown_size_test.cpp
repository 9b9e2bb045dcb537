// The mapping's and the rates card's dropdowns are sized for a number of characters and
// an icon, as Qt sizes a dropdown under AdjustToMinimumContentsLengthWithIcon, in the
// window's style sheet and after a change of font. The mapping's lists, one per field
// and rebuilt with every file, stay unbuilt until first opened.

#include "ui_doubles.h"

#include "ui/dropdown.h"
#include "workspace/workspace.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

TEST(DropdownSize, MatchesTheMinimumContentsPolicyWithoutBuildingTheList)
{
    Doubles doubles;
    const auto root = showWindow(doubles, 1200, 800);
    root->findChild<Workspace*>()->loadSample();
    settle();
    QTest::mouseClick(shown<QPushButton>(root.get(), "addRate"), Qt::LeftButton);
    settle();

    struct Case {
        const char* objectName;
        int characters;
        bool listUnbuilt;
    };
    for (const Case& sized :
        {Case{"dropdown-client", 12, true}, Case{"rateScope-0", 3, false}, Case{"rateClient-0", 6, false}}) {
        SCOPED_TRACE(sized.objectName);
        auto* dropdown = shown<Dropdown>(root.get(), sized.objectName);
        ASSERT_NE(dropdown, nullptr);
        if (sized.listUnbuilt) {
            EXPECT_EQ(dropdown->findChild<QAbstractItemView*>(), nullptr);
        }

        // Beside it, so that the same rules of the style sheet reach both.
        QComboBox reference(dropdown->parentWidget());
        reference.setEditable(dropdown->isEditable());
        reference.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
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
    }
}

} // namespace
} // namespace tallyline::test_support
