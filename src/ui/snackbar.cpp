/*
 * Shows a transient notice as one label per window. The label is created on first use as a direct
 * child of the anchor's window and reused after that, and a single-shot timer child hides it. A
 * null anchor shows nothing.
 */
#include "ui/snackbar.h"

#include "ui/widget_helpers.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace tallyline {

void SnackbarNotice::show(QWidget* anchor, const QString& text, std::chrono::milliseconds duration)
{
    if (!anchor)
        return;
    QWidget* window = anchor->window();
    // Direct children only, so a label of the same name deeper in the window is not taken.
    auto* bar = window->findChild<QLabel*>(QStringLiteral("snackbar"), Qt::FindDirectChildrenOnly);
    if (!bar) {
        bar = makeLabel({}, "snackbar", window);
        bar->setObjectName(QStringLiteral("snackbar"));
        bar->setAlignment(Qt::AlignCenter);
        auto* timer = new QTimer(bar);
        timer->setObjectName(QStringLiteral("snackbarTimer"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, bar, &QWidget::hide);
    }
    bar->setText(text);
    // Text width plus 48, capped at 48 less than the window and floored at 120; on a 400-wide
    // window, text 500 wide gives 352.
    const int width = std::min(window->width() - 48, bar->fontMetrics().horizontalAdvance(text) + 48);
    bar->setFixedWidth(std::max(width, 120));
    bar->adjustSize();
    bar->move((window->width() - bar->width()) / 2, window->height() - bar->height() - 24);
    bar->raise();
    bar->show();
    // Restarting drops the earlier countdown, so the new text gets its full duration.
    bar->findChild<QTimer*>(QStringLiteral("snackbarTimer"))->start(duration);
}

} // namespace tallyline
