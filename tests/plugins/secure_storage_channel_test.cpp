// The secure-storage channel over a keyring double: answers, validation, time limit.

#include "reply_recorder.h"

#include "plugins/secure_storage/secure_storage_channel.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace tallyline::plugins {
namespace {

using Status = KeychainOutcome::Status;

// Answers each request at once with a set outcome, or keeps it unanswered.
class KeychainDouble final : public KeychainBackend {
public:
    // One entry per backend call, in arrival order; value stays empty for read and delete.
    struct Request {
        QString operation;
        QString key;
        QString value;
    };

    std::optional<KeychainOutcome> outcome; // nothing: never answers
    std::vector<Request> requests;
    // Done callbacks kept here let a test answer a request later, or never.
    std::vector<Done> unanswered;

    void read(const QString& key, Done done) override { take({"read", key, {}}, std::move(done)); }
    void write(const QString& key, const QString& value, Done done) override
    {
        take({"write", key, value}, std::move(done));
    }
    void remove(const QString& key, Done done) override { take({"delete", key, {}}, std::move(done)); }

private:
    // Every request is recorded before it is answered, so tests can check what reached the store
    // even when the answer comes synchronously inside handle.
    void take(Request request, Done done)
    {
        requests.push_back(std::move(request));
        if (outcome)
            done(*outcome);
        else
            unanswered.push_back(std::move(done));
    }
};

// Builds an outcome for the tables; value and message default to empty, which is all that a done
// without a read value or a notFound needs.
KeychainOutcome outcome(Status status, QString value = {}, QString message = {})
{
    return KeychainOutcome{.status = status, .value = std::move(value), .message = std::move(message)};
}

struct ChannelUnderTest {
    KeychainDouble* keychain = nullptr;
    std::unique_ptr<SecureStorageChannel> channel;
    ReplyRecorder recorder;

    // The 30-second default keeps table cases far from the time limit; only the timeout tests pass
    // a short one.
    explicit ChannelUnderTest(
        std::optional<KeychainOutcome> answer, std::chrono::milliseconds limit = std::chrono::seconds(30))
    {
        auto backend = std::make_unique<KeychainDouble>();
        backend->outcome = std::move(answer);
        // The raw pointer is taken before the backend's ownership moves into the channel, and it
        // stays valid while channel lives.
        keychain = backend.get();
        channel = std::make_unique<SecureStorageChannel>(std::move(backend), limit);
    }

    // Every call gets a new MethodReply from the same recorder, so the answers of successive calls
    // accumulate in one list.
    void call(const char* method, const char* arguments) { channel->handle(method, arguments, recorder.reply()); }
};

TEST(SecureStorageChannel, TheStoresAnswerBecomesTheReply)
{
    struct Case {
        const char* name;
        const char* method;
        const char* arguments;
        KeychainOutcome answer;
        bool success;
        QByteArray valueOrCode;
    };
    const Case cases[] = {
        {"read finds the text", "read", R"({"key":"crv.lang.v1"})", outcome(Status::done, "ar"), true, "\"ar\""},
        {"read of a key never written", "read", R"({"key":"crv.lang.v1"})", outcome(Status::notFound), true, "null"},
        {"read fails", "read", R"({"key":"crv.lang.v1"})", outcome(Status::failed, {}, "no bus"), false,
            "store_failed"},
        {"write done", "write", R"({"key":"crv.lang.v1","value":"de"})", outcome(Status::done), true, "null"},
        {"write fails", "write", R"({"key":"crv.lang.v1","value":"de"})", outcome(Status::failed), false,
            "store_failed"},
        {"delete done", "delete", R"({"key":"crv.lang.v1"})", outcome(Status::done), true, "null"},
        {"delete of nothing stored", "delete", R"({"key":"crv.lang.v1"})", outcome(Status::notFound), true, "null"},
    };
    // Each case builds its own channel, so answers start empty. notFound is a successful null for
    // read and for delete alike, while failed becomes store_failed; the store's message, such as
    // no bus, is not checked here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelUnderTest test(c.answer);
        test.call(c.method, c.arguments);
        ASSERT_EQ(test.recorder.answers.size(), 1u);
        const RecordedAnswer& answer = test.recorder.answers[0];
        EXPECT_EQ(answer.success, c.success);
        // Successful answers are compared by their JSON value and failed ones by their error code:
        // a read that finds ar yields the JSON text "ar" with its quotes.
        EXPECT_EQ(answer.success ? answer.valueJson : answer.code, c.valueOrCode);
    }
}

TEST(SecureStorageChannel, TheStoreGetsTheKeyAndTheValue)
{
    ChannelUnderTest test(outcome(Status::done));
    test.call("write", R"({"key":"crv.lang.v1","value":"Türkçe \"x\""})");
    test.call("read", R"({"key":"crv.lang.v1"})");
    test.call("delete", R"({"key":"other"})");

    ASSERT_EQ(test.keychain->requests.size(), 3u);
    EXPECT_EQ(test.keychain->requests[0].operation, "write");
    EXPECT_EQ(test.keychain->requests[0].key, "crv.lang.v1");
    // The JSON escape \" in the arguments arrives at the store decoded as a plain quote, and the
    // non-ASCII letters arrive intact.
    EXPECT_EQ(test.keychain->requests[0].value, QString::fromUtf8("Türkçe \"x\""));
    EXPECT_EQ(test.keychain->requests[1].operation, "read");
    EXPECT_EQ(test.keychain->requests[2].operation, "delete");
    EXPECT_EQ(test.keychain->requests[2].key, "other");
}

TEST(SecureStorageChannel, MalformedCallsAreRefusedWithoutTouchingTheStore)
{
    struct Case {
        const char* name;
        const char* method;
        const char* arguments;
        QByteArray code;
    };
    const Case cases[] = {
        {"unknown method", "list", R"({"key":"k"})", "unknown_method"},
        {"arguments not JSON", "read", "key=k", "bad_arguments"},
        {"arguments an array", "read", R"(["k"])", "bad_arguments"},
        {"no key", "read", "{}", "bad_arguments"},
        {"empty key", "read", R"({"key":""})", "bad_arguments"},
        {"key not a text", "delete", R"({"key":7})", "bad_arguments"},
        {"write without a value", "write", R"({"key":"k"})", "bad_arguments"},
        {"value not a text", "write", R"({"key":"k","value":null})", "bad_arguments"},
    };
    // For every malformed call the channel must answer once with a failure and leave requests
    // empty, so validation happens before the store is touched. A null value, for instance, is not
    // text and gives bad_arguments.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelUnderTest test(outcome(Status::done));
        test.call(c.method, c.arguments);
        ASSERT_EQ(test.recorder.answers.size(), 1u);
        EXPECT_FALSE(test.recorder.answers[0].success);
        EXPECT_EQ(test.recorder.answers[0].code, c.code);
        EXPECT_TRUE(test.keychain->requests.empty());
    }
}

TEST(SecureStorageChannel, AStoreThatNeverAnswersIsATimedOutError)
{
    // A store that never answers, with a 20 ms limit.
    ChannelUnderTest test(std::nullopt, std::chrono::milliseconds(20));
    test.call("read", R"({"key":"crv.lang.v1"})");
    // The call returned at once, unanswered: nothing waits on the store.
    EXPECT_TRUE(test.recorder.answers.empty());

    // qWaitFor runs the event loop until the timer's timed_out failure arrives, or fails the test
    // after its default wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !test.recorder.answers.empty(); }));
    EXPECT_FALSE(test.recorder.answers[0].success);
    EXPECT_EQ(test.recorder.answers[0].code, "timed_out");
}

TEST(SecureStorageChannel, AnAnswerAfterTheTimeLimitIsDropped)
{
    ChannelUnderTest test(std::nullopt, std::chrono::milliseconds(20));
    test.call("read", R"({"key":"crv.lang.v1"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !test.recorder.answers.empty(); }));

    ASSERT_EQ(test.keychain->unanswered.size(), 1u);
    // The late done callback runs after the timeout was already sent; the single recorded answer
    // shows that it is ignored.
    test.keychain->unanswered[0](outcome(Status::done, "ar"));
    ASSERT_EQ(test.recorder.answers.size(), 1u);
    EXPECT_EQ(test.recorder.answers[0].code, "timed_out");
}

TEST(SecureStorageChannel, AnAnswerInTimeIsNotFollowedByATimeout)
{
    ChannelUnderTest test(std::nullopt, std::chrono::milliseconds(20));
    test.call("read", R"({"key":"crv.lang.v1"})");
    // The store answers synchronously right after the call, well inside the 20 ms limit.
    test.keychain->unanswered.at(0)(outcome(Status::done, "ja"));
    // Long past the limit: the timer fired and found the call answered.
    QTest::qWait(60);

    // After three times the limit there is still only the first, successful answer.
    ASSERT_EQ(test.recorder.answers.size(), 1u);
    EXPECT_TRUE(test.recorder.answers[0].success);
    EXPECT_EQ(test.recorder.answers[0].valueJson, "\"ja\"");
}

} // namespace
} // namespace tallyline::plugins
