// Loads and runs that overlap with other operations: whatever order the user acts in and
// whenever the outcomes arrive, the workspace ends in the state its last inputs give on
// their own. An outcome that is out of date changes nothing.

#include "workspace_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace tallyline;
using namespace tallyline::test_support;

namespace {

const std::string weekCsv = "Person,Client,Duration\nMaren,Acme,2\n";

// Large enough that its outcome arrives after the operations that follow it.
std::string largerCsv()
{
    std::string csv = "Date,Client,Project,Person,Hours\n";
    for (int i = 0; i < 40000; ++i)
        csv += "2026-11-02,Northwind,Website,Maren,1.5\n";
    return csv;
}

// The jobs one sequence started, to wait for at the end.
struct Started {
    std::vector<QFuture<void>> loads;
    std::vector<QFuture<bool>> runs;
};

struct Race {
    const char* name;
    // Brings the workspace into the state the race starts from; awaited step by step.
    std::function<void(Workspace&)> before;
    // The overlapping operations, started without waiting for any outcome.
    std::function<void(Workspace&, Started&)> race;
    // `busy` right after the race: true only while a job that still counts is running.
    bool busyAfterRace;
    // The last inputs on their own, applied to a fresh workspace and awaited.
    std::function<void(Workspace&)> alone;
    // Whether a run of the race shows its result; none where that depends on whether the
    // run arrives before a load that is still to be applied.
    std::optional<bool> runShown;
};

const Race races[] = {
    {"load, then run, then load", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.loads.push_back(w.loadFile("time", largerCsv(), "larger.csv"));
            s.runs.push_back(w.runAnalysis());
            s.loads.push_back(w.loadFile("time", weekCsv, "week.csv"));
        },
        true,
        [](Workspace& w) {
            w.loadSample();
            await(w.loadFile("time", weekCsv, "week.csv"));
        },
        std::nullopt},
    {"run, then option edit", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            w.setValue("maxday", "8");
        },
        false,
        [](Workspace& w) {
            w.loadSample();
            w.setValue("maxday", "8");
        },
        false},
    {"run, then mapping change", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            w.setValue("client", "project");
        },
        false,
        [](Workspace& w) {
            w.loadSample();
            w.setValue("client", "project");
        },
        false},
    {"run, then sample", [](Workspace& w) { await(w.loadFile("time", weekCsv, "week.csv")); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            w.loadSample();
        },
        false, [](Workspace& w) { w.loadSample(); }, false},
    {"run, then start over", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            w.startOver();
        },
        false, [](Workspace& w) { w.startOver(); }, false},
    {"run, then a load that succeeds", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            s.loads.push_back(w.loadFile("time", largerCsv(), "larger.csv"));
        },
        true,
        [](Workspace& w) {
            w.loadSample();
            await(w.loadFile("time", largerCsv(), "larger.csv"));
        },
        std::nullopt},
    {"load, then sample", [](Workspace&) {},
        [](Workspace& w, Started& s) {
            s.loads.push_back(w.loadFile("time", largerCsv(), "larger.csv"));
            w.loadSample();
        },
        false, [](Workspace& w) { w.loadSample(); }, false},
    {"load, then start over", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.loads.push_back(w.loadFile("time", largerCsv(), "larger.csv"));
            w.startOver();
        },
        false, [](Workspace& w) { w.startOver(); }, false},
    {"load, then option edit", [](Workspace&) {},
        [](Workspace& w, Started& s) {
            s.loads.push_back(w.loadFile("time", weekCsv, "week.csv"));
            w.setValue("rate_default", "30");
        },
        true,
        [](Workspace& w) {
            w.setValue("rate_default", "30");
            await(w.loadFile("time", weekCsv, "week.csv"));
        },
        false},
    {"run, then a second run", [](Workspace& w) { w.loadSample(); },
        [](Workspace& w, Started& s) {
            s.runs.push_back(w.runAnalysis());
            s.runs.push_back(w.runAnalysis());
        },
        true,
        [](Workspace& w) {
            w.loadSample();
            ASSERT_TRUE(await(w.runAnalysis()));
        },
        true},
};

} // namespace

TEST(WorkspaceRaces, EndsInTheStateOfTheLastInputsAlone)
{
    for (const Race& race : races) {
        SCOPED_TRACE(race.name);
        Workspace workspace;
        ASSERT_NO_FATAL_FAILURE(race.before(workspace));
        NotificationLog log(workspace);
        Started started;
        race.race(workspace, started);
        EXPECT_EQ(workspace.busy(), race.busyAfterRace);
        const std::size_t notifiedByRace = log.states().size();
        for (const QFuture<void>& load : started.loads)
            await(load);
        bool anyRunShown = false;
        for (const QFuture<bool>& run : started.runs)
            anyRunShown = await(run) || anyRunShown;

        Workspace alone;
        ASSERT_NO_FATAL_FAILURE(race.alone(alone));
        EXPECT_EQ(stateOf(workspace), stateOf(alone));
        if (race.runShown) {
            EXPECT_EQ(anyRunShown, *race.runShown);
        }
        EXPECT_FALSE(workspace.busy());
        // Nothing changed after the last notification, and with no job left that counts
        // when the race ended, nothing was notified after it either.
        ASSERT_FALSE(log.states().empty());
        EXPECT_EQ(log.states().back(), stateOf(workspace));
        if (!race.busyAfterRace) {
            EXPECT_EQ(log.states().size(), notifiedByRace);
        }
    }
}

TEST(WorkspaceRaces, AFailedLoadDoesNotCancelARun)
{
    // The tables the run read are still the ones loaded, so its result stays valid.
    Workspace workspace;
    workspace.loadSample();
    const QFuture<bool> run = workspace.runAnalysis();
    await(workspace.loadFile("time", "", "empty.csv"));
    ASSERT_TRUE(await(run));
    EXPECT_EQ(workspace.loadedTables().at("time").name(), "sample-time.csv");
    EXPECT_NE(workspace.result(), nullptr);
}
