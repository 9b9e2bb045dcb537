#include "ui/dropdown.h"

#include <QWheelEvent>

namespace tallyline {

Dropdown::Dropdown(QWidget* parent)
    : QComboBox(parent)
{
    // The default, WheelFocus, would let the wheel itself give the focus it is waiting for.
    setFocusPolicy(Qt::StrongFocus);
}

void Dropdown::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        // Ignored, the event goes on to the parents and so to the scroll area.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace tallyline
