#pragma once

#include <QLabel>

namespace tallyline {

// A one-line label that keeps its whole text but paints it cut with an ellipsis when
// the room is too narrow, and can shrink its font to fit instead (metric values).
class ElidingLabel final : public QLabel {
    Q_OBJECT

public:
    enum class Overflow { ellipsis, shrink };

    explicit ElidingLabel(const QString& text = {}, QWidget* parent = nullptr, Overflow overflow = Overflow::ellipsis);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Overflow overflow_;
};

} // namespace tallyline
