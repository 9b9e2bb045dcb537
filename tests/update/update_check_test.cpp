// The update check against a real HTTP server on 127.0.0.1.

#include "update/update_checker.h"

#include "local_http_server.h"

#include <QTest>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tallyline;
using tallyline::test_support::closedLoopbackPort;
using tallyline::test_support::LocalHttpServer;
using tallyline::test_support::ServedResponse;

namespace {

using Check = QFuture<std::optional<QString>>;

// Waits well past the 6-second limit; the check must have given up by then.
std::optional<QString> outcome(Check check)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return check.isFinished(); }, 15000));
    // A future that ended without a result reads as nullopt, just like a check that found nothing
    // newer.
    if (!check.isFinished() || check.resultCount() == 0)
        return std::nullopt;
    return check.result();
}

UpdateSettings servedBy(const LocalHttpServer& server)
{
    return {.serverBase = server.downloadsBase(), .installerSuffix = "-setup.exe"};
}

} // namespace

TEST(UpdateCheck, AnswersOfTheServer)
{
    struct Case {
        const char* name;
        ServedResponse response;
        std::optional<QString> found;
    };
    // Bodies that hold a newer version still count as nothing when the status is not exactly 200,
    // when the text is not a bare version, or when about 200 KiB of padding follows the version.
    // "1.0.1+7" reads as 1.0.1, so it is not newer.
    const Case cases[] = {
        {"newer version", {200, "1.0.2"}, "1.0.2"},
        {"trimmed", {200, "   1.2.0\n"}, "1.2.0"},
        {"the running version", {200, "1.0.1"}, std::nullopt},
        {"build metadata of the running version", {200, "1.0.1+7"}, std::nullopt},
        {"not found, whatever the body", {404, "9.9.9"}, std::nullopt},
        {"server error", {500, "9.9.9"}, std::nullopt},
        {"a status other than exactly 200", {203, "9.9.9"}, std::nullopt},
        {"an HTML page with status 200", {200, "<!DOCTYPE html><html><body>Downloads</body></html>"}, std::nullopt},
        {"an oversized body", {200, "9.9.9" + QByteArray(200 * 1024, ' ')}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server and checker for each case, because a checker keeps its outcome and
        // requestedPaths must hold only this case's request.
        LocalHttpServer server;
        server.setResponse(c.response);
        UpdateChecker checker(servedBy(server));
        EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), c.found);
        // The path is the downloads base followed by the app id and ".version".
        EXPECT_EQ(server.requestedPaths(), QStringList{"/downloads/tallyline.version"});
    }
}

TEST(UpdateCheck, ABodyStillArrivingAfterSixSecondsCountsAsNothing)
{
    LocalHttpServer server;
    // Ten bytes at one a second: the client is never idle, so only a limit on the
    // whole request ends it.
    server.setResponse({.status = 200, .body = "1.2.0     ", .trickle = true});
    UpdateChecker checker(servedBy(server));
    // After six seconds only some of the ten bytes have arrived, so the check gives up with no
    // result.
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), std::nullopt);
    // Giving up must also drop the connection, which the server sees as a disconnect before the
    // tenth byte.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.sawClientLeaveEarly(); }, 5000));
}

TEST(UpdateCheck, NoServerListening)
{
    // A refused connection on the closed port must also end in nullopt.
    UpdateChecker checker({.serverBase = QStringLiteral("http://127.0.0.1:%1/downloads/").arg(closedLoopbackPort()),
        .installerSuffix = "-setup.exe"});
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), std::nullopt);
}

TEST(UpdateCheck, EveryCallerSharesTheOneRequest)
{
    LocalHttpServer server;
    server.setResponse({200, "1.2.0"});
    UpdateChecker checker(servedBy(server));
    const Check first = checker.checkForUpdate("tallyline");
    // Both calls come before any event loop turn, so the second joins the request that is still
    // pending.
    const Check second = checker.checkForUpdate("tallyline");
    EXPECT_EQ(outcome(first), "1.2.0");
    EXPECT_EQ(outcome(second), "1.2.0");
    // A third call made after completion gets the kept result without a new request.
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), "1.2.0");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(UpdateCheck, AFailedCheckIsNotRepeatedDuringTheRun)
{
    LocalHttpServer server;
    server.setResponse({404, ""});
    UpdateChecker checker(servedBy(server));
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), std::nullopt);

    // Changing the answer after a failure triggers no new request, because the failed outcome is
    // kept for the run.
    server.setResponse({200, "2.0.0"});
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), std::nullopt);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST(UpdateCheck, EachAppIdHasItsOwnCheck)
{
    LocalHttpServer server;
    server.setResponse({200, "1.2.0"});
    UpdateChecker checker(servedBy(server));
    EXPECT_EQ(outcome(checker.checkForUpdate("tallyline")), "1.2.0");
    // A different id has its own kept outcome, so it makes a second request.
    EXPECT_EQ(outcome(checker.checkForUpdate("other")), "1.2.0");
    EXPECT_EQ(server.requestedPaths(), (QStringList{"/downloads/tallyline.version", "/downloads/other.version"}));
}

TEST(UpdateCheck, IsNotMadeWithoutAnInstallerOrATrustedServer)
{
    LocalHttpServer server;
    server.setResponse({200, "1.2.0"});
    struct Case {
        const char* name;
        UpdateSettings settings;
    };
    // The ftp case keeps the loopback host, so only the scheme makes it untrusted.
    const Case cases[] = {
        {"no installer suffix", {.serverBase = server.downloadsBase(), .installerSuffix = ""}},
        {"plain HTTP to another host",
            {.serverBase = "http://corvane.example/downloads/", .installerSuffix = "-setup.exe"}},
        {"not HTTP at all",
            {.serverBase = server.downloadsBase().replace("http://", "ftp://"), .installerSuffix = "-setup.exe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateChecker checker(c.settings);
        const Check check = checker.checkForUpdate("tallyline");
        // Finished on return: no request was ever started.
        EXPECT_TRUE(check.isFinished());
        EXPECT_EQ(outcome(check), std::nullopt);
    }
    // No case reached the server, not even the first, whose base points at it.
    EXPECT_EQ(server.requestCount(), 0);
}
