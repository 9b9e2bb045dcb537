#include "ui/dropdown.h"

#include <QWheelEvent>

namespace tallyline {

Dropdown::Dropdown(QWidget* parent)
    : QComboBox(parent)
{
    // The default, WheelFocus, would let the wheel take the focus on its way past.
    setFocusPolicy(Qt::StrongFocus);
}

void Dropdown::wheelEvent(QWheelEvent* event)
{
    // Ignored, the event goes on to the parents and so to the scroll area. An open list
    // is a window of its own and takes the wheel before this one sees it.
    event->ignore();
}

} // namespace tallyline
