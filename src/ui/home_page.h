#pragma once

// The main page: the header above the input screen and, in a window of at least 980
// logical pixels, a divider and the results screen beside it.

#include "ui/screen_services.h"

#include <QWidget>

#include <functional>

class QFrame;

namespace tallyline {

class HeaderBar;
class InputPanel;
class ResultsPanel;
class Workspace;

inline constexpr int wideLayoutFrom = 980;
inline constexpr int inputColumnWidth = 440;

class HomePage final : public QWidget {
    Q_OBJECT

public:
    // `openResults` opens the results page on top of this one.
    HomePage(Workspace& workspace, const ScreenServices& services, std::function<void()> openResults,
        QWidget* parent = nullptr);

    bool isWide() const { return wide_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyLayout();
    void run();

    Workspace& workspace_;
    std::function<void()> openResults_;
    bool wide_ = true;
    HeaderBar* header_ = nullptr;
    InputPanel* input_ = nullptr;
    QFrame* divider_ = nullptr;
    ResultsPanel* results_ = nullptr;
};

} // namespace tallyline
