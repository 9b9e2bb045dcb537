#pragma once

// A row of widgets that wraps onto further lines when the width runs out, as words do:
// the filter chips and the export actions stay reachable in a window 360 pixels wide.
// Lines run in the layout direction, so a right-to-left screen fills them from the right.

#include <QLayout>
#include <QList>

namespace tallyline {

class FlowLayout final : public QLayout {
public:
    // `spacing` is the gap between neighbours and between lines.
    explicit FlowLayout(QWidget* parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in `rect` (only when `apply`) and returns the height they take.
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};

} // namespace tallyline
