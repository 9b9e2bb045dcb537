// Message channels between a test application and channels the test registers, all
// through the embedding interface.

#include "engine_harness.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QTest>

#include <gtest/gtest.h>

namespace tallyline::test_support {
namespace {

using ::testing::Test;

// Reads one member of a report's body as text. The tests compare the reply's value as the JSON
// text the handler answered with.
QString text(const Report& report, const char* member)
{
    return report.body.value(QLatin1String(member)).toString();
}

TEST(EngineChannels, APluginsAnswerReachesTheApplicationThatCalledWhileStarting)
{
    // The application calls from its entry point; the channel is registered only after
    // the view controller exists, as the host does it.
    EngineHarness harness({"call", "test/echo", "say", R"({"n":1,"text":"ü"})"});
    // The handler records the call and answers with the call's own arguments JSON. The reply
    // should therefore equal the arguments, including the non-ASCII character.
    std::vector<ReceivedCall> received;
    harness.handle("test/echo", [&](const ReceivedCall& call, TallylineMethodResultRef result) {
        received.push_back(call);
        TallylineMethodResultSuccess(result, call.argumentsJson.constData());
    });
    // The channel is registered before start, so it exists when the application's call arrives.
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(1));

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "say");
    const Report& reply = harness.reports()[0];
    EXPECT_EQ(reply.method, "reply");
    EXPECT_TRUE(reply.body.value("success").toBool());
    // The value arrives as the handler's JSON text, byte for byte, with the ü intact in UTF-8.
    EXPECT_EQ(text(reply, "value"), QString::fromUtf8(R"({"n":1,"text":"ü"})"));
}

TEST(EngineChannels, ASuccessWithoutAValueIsNull)
{
    EngineHarness harness({"call", "test/quiet", "do", "{}"});
    harness.handle("test/quiet",
        [](const ReceivedCall&, TallylineMethodResultRef result) { TallylineMethodResultSuccess(result, nullptr); });
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(1));
    EXPECT_TRUE(harness.reports()[0].body.value("success").toBool());
    EXPECT_EQ(text(harness.reports()[0], "value"), "null");
}

TEST(EngineChannels, APluginsErrorReachesTheApplicationWithCodeAndMessage)
{
    EngineHarness harness({"call", "test/refusing", "open", "{}"});
    harness.handle("test/refusing", [](const ReceivedCall&, TallylineMethodResultRef result) {
        // The error code and the message travel separately to the application.
        TallylineMethodResultError(result, "denied", "Not today.");
    });
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(1));

    const Report& reply = harness.reports()[0];
    EXPECT_FALSE(reply.body.value("success").toBool());
    EXPECT_EQ(text(reply, "errorCode"), "denied");
    EXPECT_EQ(text(reply, "errorMessage"), "Not today.");
}

TEST(EngineChannels, ACallToAChannelNobodyRegisteredIsAnErrorReply)
{
    // No handler is registered for this channel. The reply is expected to be an error with code
    // channel_not_registered and a message naming the channel.
    EngineHarness harness({"call", "nobody/here", "anything", "{}"});
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(1));

    const Report& reply = harness.reports()[0];
    EXPECT_FALSE(reply.body.value("success").toBool());
    EXPECT_EQ(text(reply, "errorCode"), "channel_not_registered");
    EXPECT_TRUE(text(reply, "errorMessage").contains("nobody/here"));
}

TEST(EngineChannels, AChannelTakenAwayAgainIsNotRegistered)
{
    EngineHarness harness({"call", "test/gone", "anything", "{}"});
    harness.handle("test/gone",
        [](const ReceivedCall&, TallylineMethodResultRef result) { TallylineMethodResultSuccess(result, "1"); });
    ASSERT_TRUE(harness.start());
    // The test expects the call to be handled only after this removal. It therefore gets the same
    // error as a channel that was never registered.
    harness.unregister("test/gone");
    ASSERT_TRUE(harness.waitForReports(1));
    EXPECT_EQ(text(harness.reports()[0], "errorCode"), "channel_not_registered");
}

TEST(EngineChannels, APluginMayAnswerAfterItsHandlerReturned)
{
    EngineHarness harness({"call", "test/slow", "wait", "{}"});
    TallylineMethodResultRef held = nullptr;
    // The handler keeps the result and returns without answering it.
    harness.handle("test/slow", [&](const ReceivedCall&, TallylineMethodResultRef result) { held = result; });
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held != nullptr; }));
    // Processing pending events shows that returning from the handler by itself sends no reply.
    QCoreApplication::processEvents();
    EXPECT_TRUE(harness.reports().empty());

    // Answering later, outside the handler, still delivers the reply.
    TallylineMethodResultSuccess(held, R"("late")");
    ASSERT_TRUE(harness.waitForReports(1));
    EXPECT_EQ(text(harness.reports()[0], "value"), R"("late")");
}

TEST(EngineChannels, CallsReachTheHandlerInTheOrderTheyWereMade)
{
    // "call-twice" makes the application send two calls on one channel. Both the handler's
    // sequence and the reports must keep that order.
    EngineHarness harness({"call-twice", "test/ordered", "note"});
    std::vector<QByteArray> seen;
    harness.handle("test/ordered", [&](const ReceivedCall& call, TallylineMethodResultRef result) {
        seen.push_back(call.argumentsJson);
        TallylineMethodResultSuccess(result, call.argumentsJson.constData());
    });
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.waitForReports(2));

    EXPECT_EQ(seen, (std::vector<QByteArray>{R"({"order":"first"})", R"({"order":"second"})"}));
    EXPECT_EQ(text(harness.reports()[0], "value"), R"({"order":"first"})");
    EXPECT_EQ(text(harness.reports()[1], "value"), R"({"order":"second"})");
}

TEST(EngineChannels, ShuttingDownAnswersTheCallsStillWaitingAndALateAnswerIsHarmless)
{
    EngineHarness harness({"call", "test/never", "wait", "{}"});
    TallylineMethodResultRef held = nullptr;
    harness.handle("test/never", [&](const ReceivedCall&, TallylineMethodResultRef result) { held = result; });
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held != nullptr; }));

    // Stops the engine while one call is still unanswered.
    harness.stop();
    // The probe can no longer report through a channel; it keeps the last code it got.
    QLibrary probe(QCoreApplication::applicationDirPath() + "/data/probe_app.so");
    const auto lastErrorCode = reinterpret_cast<const char* (*)()>(probe.resolve("ProbeLastErrorCode"));
    ASSERT_NE(lastErrorCode, nullptr);
    // The waiting call was answered with the engine_shut_down error during the stop.
    EXPECT_STREQ(lastErrorCode(), "engine_shut_down");

    // The plug-in still holds its result; answering it now only frees it.
    TallylineMethodResultSuccess(held, "true");
}

} // namespace
} // namespace tallyline::test_support
