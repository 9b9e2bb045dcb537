/*
 * Lays items out in lines, left to right, and starts a new line when the next item would pass the
 * right edge. One routine, arrange, both measures and places, so heightForWidth and setGeometry
 * agree on where each line breaks. The layout owns the items handed to addItem and deletes them
 * when it is destroyed. Items that report themselves empty are skipped in both measuring and
 * placing.
 */
#include "ui/flow_layout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace tallyline {

FlowLayout::FlowLayout(QWidget* parent, int spacing)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

FlowLayout::~FlowLayout()
{
    // takeAt(0) returns null once the list is empty, which ends the loop; each taken item is
    // deleted here because the layout owns it.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return int(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    // No expanding direction: items keep their hint sizes, and any spare width stays empty at the
    // end of a line.
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // Measures without placing. For example, hints 100 and 120 wide, 30 high, width 200, spacing
    // 8: 100 + 8 + 120 passes 200, so there are two lines and the height is 30 + 8 + 30 = 68.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item: everything else can go onto a line of its own.
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One line holding everything, when there is room for it.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? spacing() : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        // An item wider than the area is clipped to the area's width, so it fits on a line of its
        // own.
        const QSize size = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // The first item on a line never wraps, so an over-wide item cannot leave an empty line
        // above it; right() + 1 is the first pixel past the area because QRect::right is
        // inclusive.
        const bool startsLine = x == area.x();
        if (!startsLine && x + size.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + spacing();
            lineHeight = 0;
        }
        if (apply) {
            const QRect placed(QPoint(x, y), size);
            // Mirrored inside the area for a right-to-left screen.
            item->setGeometry(
                QStyle::visualRect(parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight, area, placed));
        }
        // The trailing spacing after a line's last item does no harm: the wrap test uses x plus
        // the width, and the result uses only y and lineHeight.
        x += size.width() + spacing();
        lineHeight = std::max(lineHeight, size.height());
    }
    const QMargins margins = contentsMargins();
    // The height is counted from rect's top, so it already includes the top margin through
    // area.y(); only the bottom margin is added.
    return y + lineHeight - rect.y() + margins.bottom();
}

} // namespace tallyline
