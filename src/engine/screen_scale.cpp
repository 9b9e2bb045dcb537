/*
 * Maps Qt's screen list onto the embedding interface's monitor handles and DPI values. A handle is
 * a 1-based index into QGuiApplication::screens(). Every function falls back to a neutral answer
 * (null screen, handle 0, ratio 1, DPI 96) when there is no application object.
 */
#include "engine/screen_scale.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace tallyline::engine {

namespace {

constexpr unsigned int kDefaultDpi = 96;

// Handle 1 is the list's first screen; zero, negative handles and handles past the list's size
// give null.
QScreen* screenOf(std::intptr_t monitor)
{
    if (qGuiApp == nullptr || monitor <= 0)
        return nullptr;
    const QList<QScreen*> screens = QGuiApplication::screens();
    return monitor <= screens.size() ? screens.at(monitor - 1) : nullptr;
}

QRect physicalArea(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    const qreal ratio = screen.devicePixelRatio();
    return QRect(logical.topLeft(), QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
}

} // namespace

qreal primaryScreenScale()
{
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

std::intptr_t monitorFromPoint(int x, int y)
{
    if (qGuiApp == nullptr)
        return 0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (qsizetype index = 0; index < screens.size(); ++index) {
        if (physicalArea(*screens.at(index)).contains(x, y))
            return index + 1;
    }
    // indexOf gives -1 when there is no primary screen, so the result is then 0.
    return screens.indexOf(QGuiApplication::primaryScreen()) + 1;
}

unsigned int monitorDpi(std::intptr_t monitor)
{
    const QScreen* screen = screenOf(monitor);
    // A ratio of 1.25 gives qRound(120.0) = 120.
    return screen ? static_cast<unsigned int>(qRound(kDefaultDpi * screen->devicePixelRatio())) : kDefaultDpi;
}

} // namespace tallyline::engine
