// Loading and analysing the largest file a user may pick must leave the UI thread free:
// the event loop keeps turning while both run.

#include "workspace_probe.h"

#include "table_input/file_intake.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace tallyline;
using namespace tallyline::test_support;

namespace {

// A timesheet just under the user-file limit, with hours in several spellings and a
// free-text column to give the rows a realistic length.
std::string largestTimesheet()
{
    std::string csv = "Date,Client,Project,Person,Hours,Billable,Rate,Description\n";
    const char* hours[] = {"6.5", "3:30", "1h 45m", "2", "90 min"};
    std::string row;
    for (int i = 0; i < 199000; ++i) {
        row = "2026-" + std::to_string(1 + i % 12) + "-" + std::to_string(1 + i % 28) + ",Client "
            + std::to_string(i % 40) + ",Project " + std::to_string(i % 150) + ",Person " + std::to_string(i % 25) + ","
            + hours[i % 5] + "," + (i % 4 == 0 ? "no" : "yes") + "," + (i % 9 == 0 ? "" : "45") + ",\"Worked on ticket "
            + std::to_string(i) + ", reviewed notes and updated the board\"\n";
        if (csv.size() + row.size() > userFileMaxBytes)
            break;
        csv += row;
    }
    return csv;
}

// The longest time the event loop went without running a 1 ms timer.
class LongestStall {
public:
    LongestStall()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        sinceTick_.start();
        timer_.start(1);
    }
    qint64 milliseconds()
    {
        tick();
        return longest_;
    }

private:
    void tick() { longest_ = std::max(longest_, sinceTick_.restart()); }

    QTimer timer_;
    QElapsedTimer sinceTick_;
    qint64 longest_ = 0;
};

} // namespace

TEST(Responsiveness, TheEventLoopKeepsRunningWhileTheLargestFileLoadsAndIsAnalysed)
{
    // From a path on disk, as a picked or dropped file comes: reading it is the worker's
    // job too.
    const std::string bytes = largestTimesheet();
    ASSERT_GT(bytes.size(), userFileMaxBytes - 1024);
    const auto dataRows = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') - 1);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("largest.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    }

    Workspace workspace;
    LongestStall stall;
    await(workspace.loadFileAt("time", QFile::encodeName(path).toStdString(), "largest.csv"));
    ASSERT_EQ(workspace.message(), std::nullopt);
    ASSERT_TRUE(await(workspace.runAnalysis()));
    const qint64 longest = stall.milliseconds();
    RecordProperty("longest_stall_ms", std::to_string(longest));

    // A generous bound for a shared, busy machine: reading or analysing 20 MiB on this
    // thread would take far longer.
    EXPECT_LT(longest, 250) << "the UI thread stalled for " << longest << " ms";
    EXPECT_EQ(workspace.loadedTables().at("time").rows().size(), dataRows);
}
