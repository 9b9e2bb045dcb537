// The next-frame callback: once, after a frame that shows the application.

#include "engine_harness.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyline::test_support {
namespace {

struct FrameProbe {
    int calls = 0;
    int rootPaintsAtCall = -1;
    const EngineHarness* harness = nullptr;

    static void onFrame(void* self)
    {
        auto* probe = static_cast<FrameProbe*>(self);
        ++probe->calls;
        QWidget* root = probe->harness->root();
        probe->rootPaintsAtCall = root ? root->property("paints").toInt() : -1;
    }
};

// A harness of the probe application started with `arguments`, and frame requests on it.
class FrameRequests : public ::testing::Test {
protected:
    explicit FrameRequests(std::vector<std::string> arguments)
        : harness(std::move(arguments))
    { }

    // Asks the engine to call `probe` after its next frame, and for a frame.
    void requestFrame(FrameProbe& probe)
    {
        probe.harness = &harness;
        TallylineEngineSetNextFrameCallback(harness.engine(), &FrameProbe::onFrame, &probe);
        TallylineViewControllerForceRedraw(harness.controller());
    }

    EngineHarness harness;
};

class EngineFrames : public FrameRequests {
protected:
    EngineFrames()
        : FrameRequests({})
    { }
};

// The probe application holds back its root until the test answers its call.
class EngineFramesPresentingOnReply : public FrameRequests {
protected:
    EngineFramesPresentingOnReply()
        : FrameRequests({"present-on-reply"})
    { }
};

TEST_F(EngineFrames, TheCallbackRunsAfterTheHiddenViewDrewTheApplication)
{
    ASSERT_TRUE(harness.start());
    FrameProbe probe;
    requestFrame(probe);

    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.calls > 0; }));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_GE(probe.rootPaintsAtCall, 1);
    // Drawn without being shown: the host shows the window only now.
    EXPECT_FALSE(harness.view()->isVisible());
}

TEST_F(EngineFrames, TheCallbackRunsOnlyOnceThoughMoreFramesFollow)
{
    ASSERT_TRUE(harness.start());
    FrameProbe first;
    requestFrame(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.calls > 0; }));

    // A second callback marks the next frame; by then the first must not have run again.
    FrameProbe second;
    requestFrame(second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.calls > 0; }));

    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(EngineFramesPresentingOnReply, NoFrameIsReportedBeforeTheApplicationPresentsItsRoot)
{
    TallylineMethodResultRef gate = nullptr;
    harness.handle("test/gate", [&](const ReceivedCall&, TallylineMethodResultRef result) { gate = result; });
    ASSERT_TRUE(harness.start());
    FrameProbe probe;
    requestFrame(probe);

    ASSERT_TRUE(QTest::qWaitFor([&] { return gate != nullptr; }));
    // Anything queued by the redraw has run by now.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(harness.root(), nullptr);

    TallylineMethodResultSuccess(gate, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.calls > 0; }));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_GE(probe.rootPaintsAtCall, 1);
}

TEST_F(EngineFrames, AShownViewReportsItsNextFrameToo)
{
    ASSERT_TRUE(harness.start());
    harness.view()->show();
    FrameProbe probe;
    requestFrame(probe);

    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.calls > 0; }));
    EXPECT_EQ(probe.calls, 1);
    EXPECT_GE(probe.rootPaintsAtCall, 1);
}

TEST_F(EngineFrames, TheViewHasTheRequestedSizeAndHoldsTheRoot)
{
    ASSERT_TRUE(harness.start(800, 600));
    // The offscreen screen has a device pixel ratio of 1: physical equals logical.
    EXPECT_EQ(harness.view()->size(), QSize(800, 600));
    ASSERT_NE(harness.root(), nullptr);
    EXPECT_TRUE(harness.view()->isWindow());
}

} // namespace
} // namespace tallyline::test_support
