#pragma once

// One input of the descriptor: what is loaded for it and the button that brings a file.

#include "analysis/descriptor_and_result.h"
#include "ui/screen_services.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace tallyline {

class Workspace;

class FileCard final : public QFrame {
    Q_OBJECT

public:
    FileCard(Workspace& workspace, const InputSpec& input, int position, const ScreenServices& services,
        QWidget* parent = nullptr);

    void sync();

private:
    void chooseFile();

    Workspace& workspace_;
    const InputSpec& input_;
    int position_;
    const ScreenServices& services_;
    QLabel* badge_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QPushButton* button_ = nullptr;
};

// "hours.xlsx · Sheet1 · 40 rows".
QString fileLine(const LoadedTable& table);

} // namespace tallyline
