#pragma once

// The engine's view: the widget that holds the application's root and reports when a
// frame of it has been drawn. On Linux it is the top-level window itself.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tallyline::engine {

class EngineView final : public QWidget {
    Q_OBJECT

public:
    // `frameDrawn` runs after each drawing pass that showed the application, once the
    // pass is complete; several paints of one pass count as one frame.
    explicit EngineView(std::function<void()> frameDrawn);
    ~EngineView() override;

    // Places the application's root in the view and owns it from now on. Until then the
    // view draws no frame: there is nothing of the application to show.
    void presentRoot(QWidget* root);

    // Draws a frame soon. While the window is hidden the view is drawn off screen (the
    // window system paints nothing that is not shown), so the host can wait for a
    // ready frame before it shows the window.
    void scheduleFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawHiddenFrame();
    void watchPaints(bool watch);
    void reportFrame();

    std::function<void()> frameDrawn_;
    QPointer<QWidget> root_;
    bool framePending_ = false;
    bool reportQueued_ = false;
    bool watching_ = false;
    bool visibleFrameDrawn_ = false; // for the start-up trace
};

} // namespace tallyline::engine
