#pragma once

#include <QLayout>
#include <QWidget>

namespace tallyline {

// Takes a widget out of its layout and out of sight now, and deletes it once control is
// back in the event loop: the event that led here may come from inside the widget, whose
// handler is still running.
inline void retireWidget(QLayout* layout, QWidget* widget)
{
    layout->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
}

} // namespace tallyline
