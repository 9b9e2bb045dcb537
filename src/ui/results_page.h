#pragma once

// The page the results open on in a narrow window: a plain header with the back arrow
// and "Results", and the results screen as its body.

#include "ui/screen_services.h"

#include <QWidget>

#include <functional>

namespace tallyline {

class ResultsPanel;
class Workspace;

class ResultsPage final : public QWidget {
    Q_OBJECT

public:
    ResultsPage(
        Workspace& workspace, const ScreenServices& services, std::function<void()> back, QWidget* parent = nullptr);

    void focusResult();

private:
    ResultsPanel* panel_ = nullptr;
};

} // namespace tallyline
