#pragma once

// A check box whose text wraps onto further lines: QCheckBox keeps its text on one line,
// so a long translation widens the card past a narrow window. A click on the text
// toggles it as on the box itself.

#include <QWidget>

class QCheckBox;
class QLabel;

namespace tallyline {

class WrappingCheckBox final : public QWidget {
    Q_OBJECT

public:
    WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    // The box itself, which holds the state, the focus and the name screen readers read.
    QCheckBox* box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* box_ = nullptr;
    QLabel* text_ = nullptr;
};

} // namespace tallyline
