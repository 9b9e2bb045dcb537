#pragma once

// The line above the column dropdowns that says where their columns came from when it
// was not the automatic mapping alone, with the action that takes it back: the known
// export recognised, and "Undo".

#include <QFrame>

class QLabel;
class QPushButton;

namespace tallyline {

class Workspace;

class MappingNote final : public QFrame {
    Q_OBJECT

public:
    explicit MappingNote(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the workspace's recognition, or hides the note without one.
    void sync();

private:
    Workspace& workspace_;
    QLabel* text_ = nullptr;
    QPushButton* undo_ = nullptr;
};

} // namespace tallyline
