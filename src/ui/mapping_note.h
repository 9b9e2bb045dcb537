#pragma once

// The line above the column dropdowns that says where their columns came from when it
// was not the automatic mapping alone, with the action that takes it back: the mapping
// kept for the file's header set and "Forget this layout", or the known export
// recognised and "Undo".

#include <QFrame>

class QLabel;
class QPushButton;

namespace tallyline {

class Workspace;

class MappingNote final : public QFrame {
    Q_OBJECT

public:
    explicit MappingNote(Workspace& workspace, QWidget* parent = nullptr);

    // Shows the workspace's kept mapping or recognition, or hides the note without either.
    void sync();

private:
    Workspace& workspace_;
    QLabel* text_ = nullptr;
    QPushButton* action_ = nullptr;
};

} // namespace tallyline
