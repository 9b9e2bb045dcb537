// The wrapping row of the chips and the export actions: where each item goes for a given
// width, left to right and mirrored right to left.

#include "ui/flow_layout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace tallyline::test_support {
namespace {

// A widget of a fixed preferred size.
class Box final : public QWidget {
public:
    Box(int width, QWidget* parent)
        : QWidget(parent)
        , width_(width)
    { }
    QSize sizeHint() const override { return {width_, 30}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int width_;
};

TEST(FlowLayout, WrapsOntoFurtherLinesAndMirrorsRightToLeft)
{
    struct Case {
        const char* name;
        int width;
        Qt::LayoutDirection direction;
        std::vector<QPoint> positions;
        int height;
    };
    // Three boxes of 100, 120 and 60 pixels, 8 pixels apart.
    const Case cases[] = {
        {"all on one line", 400, Qt::LeftToRight, {{0, 0}, {108, 0}, {236, 0}}, 30},
        {"third wraps", 240, Qt::LeftToRight, {{0, 0}, {108, 0}, {0, 38}}, 68},
        {"each on its own line", 125, Qt::LeftToRight, {{0, 0}, {0, 38}, {0, 76}}, 106},
        {"wider than the line is cut to it", 110, Qt::LeftToRight, {{0, 0}, {0, 38}, {0, 76}}, 106},
        {"right to left", 240, Qt::RightToLeft, {{140, 0}, {12, 0}, {180, 38}}, 68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget row;
        row.setLayoutDirection(c.direction);
        auto* flow = new FlowLayout(&row, 8);
        std::vector<Box*> boxes;
        for (const int width : {100, 120, 60}) {
            boxes.push_back(new Box(width, &row));
            flow->addWidget(boxes.back());
        }
        EXPECT_EQ(flow->heightForWidth(c.width), c.height);
        flow->setGeometry(QRect(0, 0, c.width, c.height));
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(boxes[i]->pos(), c.positions[i]);
            EXPECT_LE(boxes[i]->geometry().right(), c.width - 1);
        }
    }
}

} // namespace
} // namespace tallyline::test_support
