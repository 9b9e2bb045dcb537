#pragma once

// The "Rounding" card of the input screen: the increment billable time is rounded to,
// the direction, and whether each entry or each day's total is rounded. It edits the
// workspace's invoice rules and nothing else.

#include <QFrame>

class QComboBox;

namespace tallyline {

class Workspace;

class RoundingCard final : public QFrame {
    Q_OBJECT

public:
    explicit RoundingCard(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the workspace's rounding; direction and unit are off while nothing is rounded.
    void sync();

private:
    Workspace& workspace_;
    QComboBox* increment_ = nullptr;
    QComboBox* direction_ = nullptr;
    QComboBox* unit_ = nullptr;
};

} // namespace tallyline
