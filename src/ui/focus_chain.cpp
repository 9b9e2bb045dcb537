/*
 * Walks a widget tree depth first, lists the controls that Tab can reach in layout order, and
 * links them pairwise with QWidget::setTabOrder. Within a widget, the items of its layout come
 * first, then direct children that no layout placed, in findChildren order; top-level windows are
 * skipped.
 */
#include "ui/focus_chain.h"

#include <QLayout>
#include <QScrollArea>
#include <QSet>
#include <QWidget>

namespace tallyline {

namespace {

bool isControl(const QWidget* widget)
{
    // Any policy that has the Tab bit, such as Qt::StrongFocus, counts; Qt::ClickFocus alone does
    // not.
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

void collectWidget(QWidget* widget, QList<QWidget*>& controls);

void collectLayout(QLayout* layout, QList<QWidget*>& controls, QSet<QWidget*>& placed)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            placed.insert(widget);
            collectWidget(widget, controls);
        } else if (QLayout* inner = item->layout()) {
            collectLayout(inner, controls, placed);
        }
    }
}

void collectWidget(QWidget* widget, QList<QWidget*>& controls)
{
    // A scroll area stands for its content widget only; its viewport and scroll bars are never
    // visited.
    if (auto* area = qobject_cast<QScrollArea*>(widget)) {
        if (area->widget())
            collectWidget(area->widget(), controls);
        return;
    }
    // A control ends the descent, so a spin box's inner line edit, for example, is not listed
    // separately.
    if (isControl(widget)) {
        controls.append(widget);
        return;
    }
    QSet<QWidget*> placed;
    if (QLayout* layout = widget->layout())
        collectLayout(layout, controls, placed);
    // Children outside any layout (a stacked page, a floating notice) follow in the
    // order they were made.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!placed.contains(child) && !child->isWindow())
            collectWidget(child, controls);
    }
}

} // namespace

QList<QWidget*> controlsInReadingOrder(QWidget* root)
{
    QList<QWidget*> controls;
    collectWidget(root, controls);
    return controls;
}

void orderFocusChain(QWidget* root)
{
    const QList<QWidget*> controls = controlsInReadingOrder(root);
    // Starts at 1 so each control is paired with the one before it; with fewer than two controls
    // nothing changes.
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace tallyline
