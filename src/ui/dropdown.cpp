#include "ui/dropdown.h"

#include "ui/widget_helpers.h"

#include <QLabel>
#include <QVBoxLayout>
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

Dropdown* addCaptionedDropdown(QWidget* card, QVBoxLayout* column, const char* objectName, const QString& label)
{
    auto* caption = makeLabel(label, "fieldLabel", card);
    column->addWidget(caption);
    auto* dropdown = new Dropdown(card);
    dropdown->setObjectName(QString::fromLatin1(objectName));
    dropdown->setAccessibleName(label);
    caption->setBuddy(dropdown);
    column->addWidget(dropdown);
    column->addSpacing(8);
    return dropdown;
}

} // namespace tallyline
