// The toolkit's own start-up, the baseline of the start-up benchmark: a bare QApplication
// and an empty QWidget shown, with its first frame marked on the start-up trace the way
// the desktop program marks its own.

#include "trace/startup_trace.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        if (std::exchange(framed_, true))
            return;
        // Queued, as the desktop program's view reports its frame: after the paint pass
        // and its flush.
        QTimer::singleShot(0, this, [] { tallyline::traceStartup("first frame"); });
    }

private:
    bool framed_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    tallyline::traceStartup("libraries loaded, main entered");
    QApplication application(argc, argv);
    BareWindow window;
    window.resize(1280, 720);
    window.show();
    return application.exec();
}
