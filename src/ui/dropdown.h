#pragma once

// A dropdown that the mouse wheel changes only once the user has focused it, by a click
// or by Tab. Over an unfocused one the wheel scrolls the page instead: a page scrolled
// past a column dropdown must not change the mapping on its way.

#include <QComboBox>

namespace tallyline {

class Dropdown final : public QComboBox {
    Q_OBJECT

public:
    explicit Dropdown(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};

} // namespace tallyline
