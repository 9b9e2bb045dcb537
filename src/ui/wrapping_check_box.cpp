/*
 * Pairs a check box with a wrapping label in one row. The box keeps the state, focus and
 * accessible name. An event filter on the label turns a left click on the text into a click on the
 * box, so both places toggle it.
 */
#include "ui/wrapping_check_box.h"

#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace tallyline {

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    box_ = new QCheckBox(this);
    box_->setAccessibleName(text);
    // Keeps the box on the first line when the text wraps.
    row->addWidget(box_, 0, Qt::AlignTop);
    text_ = makeLabel(text, "body", this);
    text_->setBuddy(box_);
    text_->setCursor(Qt::PointingHandCursor);
    text_->installEventFilter(this);
    row->addWidget(text_, 1);
}

bool WrappingCheckBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only the left button's release counts, so a press alone or a right click does nothing.
    const bool released
        = event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (watched == text_ && released && box_->isEnabled()) {
        // click() toggles the box and emits its signals, as a real click does. Returning true
        // keeps the label from handling the release.
        box_->click();
        box_->setFocus(Qt::MouseFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tallyline
