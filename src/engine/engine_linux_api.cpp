// The Linux host's window operations: the view is the top-level window.

#define TALLYLINE_ENGINE_IMPLEMENTATION
#include "engine/tallyline_engine_linux.h"

#include "engine/engine_state.h"
#include "engine/screen_scale.h"

extern "C" {

intptr_t TallylineGetMonitorFromPoint(int x, int y)
{
    return tallyline::engine::monitorFromPoint(x, y);
}

void TallylineViewSetWindowTitle(TallylineViewRef view, const char* title)
{
    if (view != nullptr && view->widget != nullptr && title != nullptr)
        view->widget->setWindowTitle(QString::fromUtf8(title));
}

void TallylineViewSetWindowPosition(TallylineViewRef view, int x, int y)
{
    if (view == nullptr || view->widget == nullptr)
        return;
    // Host coordinates are device pixels and Qt moves in logical ones: x 300 at a ratio of 1.5
    // becomes 200.
    const qreal scale = view->widget->devicePixelRatioF();
    view->widget->move(qRound(x / scale), qRound(y / scale));
}

void TallylineViewShowWindow(TallylineViewRef view)
{
    if (view != nullptr && view->widget != nullptr)
        view->widget->show();
}

int TallylineEngineRunEventLoop(TallylineEngineRef engine)
{
    // Returns 1 without an engine or application object; otherwise the event loop's exit code,
    // which comes once the view's window is closed.
    if (engine == nullptr || qApp == nullptr)
        return 1;
    return QApplication::exec();
}

} // extern "C"
