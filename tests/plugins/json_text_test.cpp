// JSON texts on the channels: any value at the top level.

#include "plugins/common/json_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace tallyline::plugins {
namespace {

TEST(JsonText, AnyValueIsWrittenCompactlyWithItsEscapes)
{
    struct Case {
        const char* name;
        QJsonValue value;
        QByteArray want;
    };
    const Case cases[] = {
        {"null", QJsonValue(), "null"},
        {"true", QJsonValue(true), "true"},
        {"number", QJsonValue(2.5), "2.5"},
        {"plain text", QJsonValue(QStringLiteral("ar")), "\"ar\""},
        {"quotes and backslash", QJsonValue(QStringLiteral("a\"b\\c")), R"("a\"b\\c")"},
        {"line break", QJsonValue(QStringLiteral("a\nb")), R"("a\nb")"},
        {"non-ASCII stays UTF-8", QJsonValue(QString::fromUtf8("日本語")), QByteArray("\"日本語\"")},
        {"object", QJsonValue(QJsonObject{{"key", "crv.lang.v1"}}), R"({"key":"crv.lang.v1"})"},
        {"array", QJsonValue(QJsonArray{1, "x"}), R"([1,"x"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonText(c.value), c.want);
    }
}

// argumentObject yields a value only when the whole text parses as a JSON object, and an empty
// object still counts. An array, a bare string, null, cut-off text, empty text and a null pointer
// all give nothing.
TEST(JsonText, OnlyAnObjectCountsAsArguments)
{
    struct Case {
        const char* name;
        const char* text;
        bool want;
    };
    const Case cases[] = {
        {"object", R"({"key":"k"})", true},
        {"empty object", "{}", true},
        {"array", R"(["k"])", false},
        {"text", R"("k")", false},
        {"null", "null", false},
        {"cut off", R"({"key":)", false},
        {"empty", "", false},
        {"absent", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(argumentObject(c.text).has_value(), c.want);
    }
}

} // namespace
} // namespace tallyline::plugins
