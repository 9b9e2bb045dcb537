// The app as the user drives it, offscreen: the largest delimited file picked, then
// "Analyze timesheet" pressed, until the results are drawn. Meanwhile a timer that
// should fire every millisecond measures the longest stall of the UI thread, and the
// busy indicator is checked while the file loads. Prints one line per run:
// "app <ms to results drawn> stall <longest gap in ms> busy <longest UI-thread CPU time
// within one gap, in ms> progress <shown|not shown>". On a shared machine a gap also
// holds the time the thread waited for a core; the CPU time within it is the program's own.
//
// usage: app_benchmark FILE [RUNS]

#include "ui/application_root.h"
#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

using namespace tallyline;

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Records the longest gap between two ticks of a timer asking for one every millisecond,
// and the most CPU time the UI thread spent within one gap.
class StallMeter final : public QObject {
public:
    StallMeter()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    }
    void start()
    {
        longest_ = 0;
        longestBusy_ = 0;
        sinceTick_.start();
        cpuAtTick_ = threadCpuMs();
        timer_.start(1);
    }
    void stop()
    {
        timer_.stop();
        tick();
    }
    qint64 longest() const { return longest_; }
    int ticks() const { return ticks_; }
    double longestBusy() const { return longestBusy_; }

private:
    void tick()
    {
        ++ticks_;
        longest_ = std::max(longest_, sinceTick_.restart());
        const double cpu = threadCpuMs();
        longestBusy_ = std::max(longestBusy_, cpu - std::exchange(cpuAtTick_, cpu));
    }

    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 longest_ = 0;
    double cpuAtTick_ = 0;
    double longestBusy_ = 0;
    int ticks_ = 0;
};

// Marks the first paint of the results once they are on screen.
class ResultsPaintWatch final : public QObject {
public:
    explicit ResultsPaintWatch(QWidget* root)
        : root_(root)
    {
        qApp->installEventFilter(this);
    }
    ~ResultsPaintWatch() override { qApp->removeEventFilter(this); }
    bool drawn = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !drawn) {
            const auto* results = root_->findChild<QWidget*>(QStringLiteral("resultsContent"));
            if (results != nullptr && results->isVisible() && watched->isWidgetType()
                && (watched == results || results->isAncestorOf(static_cast<QWidget*>(watched))))
                drawn = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* root_;
};

void runOnce(const QString& path)
{
    std::unique_ptr<QWidget> root(createApplicationRoot({}));
    root->resize(1280, 900);
    root->show();
    QApplication::processEvents();
    auto* workspace = root->findChild<Workspace*>();
    StallMeter stalls;
    ResultsPaintWatch watch(root.get());
    bool progressShown = false;

    QElapsedTimer elapsed;
    elapsed.start();
    stalls.start();
    workspace->loadFileAt("time", path.toStdString(), QFileInfo(path).fileName().toStdString());
    // The file card's pick ends here; the user then presses the run button.
    // Waits for events as the program's own loop does: a loop that polled instead would
    // take a core from the workers it waits for.
    while (!workspace->allInputsLoaded()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (const auto* progress = root->findChild<QProgressBar*>(QStringLiteral("progress")))
            progressShown = progressShown || progress->isVisible();
    }
    // A user presses the run button once it shows enabled, which is after the loop has
    // drawn it, not within the handler that enabled it: the press waits for the loop
    // to come round to the meter's timer again.
    for (const int ticks = stalls.ticks(); stalls.ticks() == ticks;)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    root->findChild<QAbstractButton*>(QStringLiteral("runButton"))->click();
    while (!watch.drawn)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 drawnMs = elapsed.elapsed();
    stalls.stop();
    std::printf("app %lld stall %lld busy %.0f progress %s\n", static_cast<long long>(drawnMs),
        static_cast<long long>(stalls.longest()), stalls.longestBusy(), progressShown ? "shown" : "not shown");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Real widgets without a display; the screens do the same work on any platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    for (int run = 0; run < runs; ++run)
        runOnce(QString::fromLocal8Bit(argv[1]));
    return 0;
}
