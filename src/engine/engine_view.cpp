#include "engine/engine_view.h"

#include "trace/startup_trace.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPicture>
#include <QVBoxLayout>

namespace tallyline::engine {

EngineView::EngineView(std::function<void()> frameDrawn)
    : frameDrawn_(std::move(frameDrawn))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

EngineView::~EngineView()
{
    watchPaints(false);
}

void EngineView::presentRoot(QWidget* root)
{
    if (root == nullptr || root_ != nullptr)
        return;
    root_ = root;
    layout()->addWidget(root);
    // Paints are watched application-wide: any widget of the view may be the one that
    // draws (an opaque root hides the view itself from the paint pass).
    watchPaints(true);
    if (framePending_)
        scheduleFrame();
}

void EngineView::scheduleFrame()
{
    framePending_ = true;
    if (root_ == nullptr)
        return;
    if (isVisible()) {
        update();
        return;
    }
    QMetaObject::invokeMethod(this, &EngineView::drawHiddenFrame, Qt::QueuedConnection);
}

void EngineView::drawHiddenFrame()
{
    if (!framePending_ || isVisible())
        return;
    // The same drawing pass the window would get, recorded rather than rasterised:
    // layouts are settled, fonts loaded and every widget painted once, and no pixels
    // are filled that the window's own first frame would fill again.
    QPicture frame;
    render(&frame);
    traceStartup("hidden frame drawn");
}

bool EngineView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == this)
            reportFrame();
    }
    return QWidget::eventFilter(watched, event);
}

void EngineView::watchPaints(bool watch)
{
    if (watch == watching_ || qApp == nullptr)
        return;
    watching_ = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void EngineView::reportFrame()
{
    if (reportQueued_)
        return;
    reportQueued_ = true;
    // Queued: the paint event arrives in the middle of the pass; the frame is drawn
    // once the pass (and on screen its flush) has finished.
    QMetaObject::invokeMethod(
        this,
        [this] {
            reportQueued_ = false;
            framePending_ = false;
            if (isVisible() && !visibleFrameDrawn_) {
                visibleFrameDrawn_ = true;
                traceStartup("first frame");
            }
            if (frameDrawn_)
                frameDrawn_();
        },
        Qt::QueuedConnection);
}

} // namespace tallyline::engine
