/*
 * Tests version parsing and the newer-than test against 1.0.1 and against the build's appVersion.
 * versionNumbers reads the first three parts, split at dots or a plus, as integers, and reads any
 * part that is not a plain non-negative integer as 0. isNewerVersion compares those triples.
 * newerVersionFromBody trims the downloaded bytes, rejects a body that is not UTF-8, and returns
 * the trimmed text only when it is newer.
 */
#include "update/version.h"
#include "update/version_fetch.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

using namespace tallyline;

TEST(Version, IsNewerThanTheRunningOne)
{
    struct Case {
        QString text;
        bool newer;
    };
    // Traced against 1.0.1: "1.0.01" reads 1.0.1, which is equal; "1.0.3-beta" reads 1.0.0, which
    // is older; "1.0.2 " reads 1.0.0 because of the space.
    const Case cases[] = {
        {"1.0.1", false}, {"1.0.2", true}, {"1.1", true}, {"2", true}, {"1.0.1+7", false}, {"1.0.2+1", true},
        {"1.0", false}, {"1.0.01", false}, {"1.0.10", true},
        {"1.0+7", true}, // the build number takes the third place: 1.0.7
        {"1.0+1", false}, {"1.0.1.9", false}, // a fourth number is ignored
        {"1.0.3-beta", false}, // a label glued to a number makes it 0
        {"3-beta", false}, {"<!DOCTYPE html><html><body>Not here</body></html>", false}, {"", false}, {"0.9.9", false},
        {"1.0.0", false}, {"v1.2.0", false}, // not a plain integer: 0.2.0
        {"1..5", true}, // an empty part is 0: 1.0.5
        {"99999999999999999999.0.0", false}, // does not fit: counts as 0
        {"1.0.2 ", false}, // a space glued to a part makes it 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(isNewerVersion(c.text, u"1.0.1"), c.newer);
    }
}

TEST(Version, ComparesWithAppVersionByDefault)
{
    // Built from appVersion's characters and length, because it is not a QString.
    const QString running = QString::fromLatin1(appVersion.data(), qsizetype(appVersion.size()));
    EXPECT_FALSE(isNewerVersion(running));
    const auto parts = versionNumbers(running);
    // One more in the third place, for example 1.0.1 to 1.0.2, must always count as newer than the
    // running version.
    const QString nextPatch = QStringLiteral("%1.%2.%3").arg(parts[0]).arg(parts[1]).arg(parts[2] + 1);
    EXPECT_TRUE(isNewerVersion(nextPatch));
}

TEST(Version, ReadsTheFirstThreeNumbers)
{
    struct Case {
        QString text;
        std::array<long long, 3> numbers;
    };
    // A plus acts like a dot ("4+5" reads 4, 5, 0), yet only three numbers are read, so the 4 in
    // "1.2.3+4" is dropped.
    const Case cases[] = {
        {"1.2.3", {1, 2, 3}},
        {"1.2", {1, 2, 0}},
        {"4+5", {4, 5, 0}},
        {"1.2.3+4", {1, 2, 3}},
        {"1.x.3", {1, 0, 3}},
        {"007.08.9", {7, 8, 9}},
        {"-1.2.3", {0, 2, 3}},
        {"", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(versionNumbers(c.text), c.numbers);
    }
}

TEST(Version, ReadsTheBodyOfTheVersionFile)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::optional<QString> version;
    };
    // A leading byte-order mark and no-break spaces are trimmed as well. A stray 0xFF byte makes
    // the body invalid UTF-8, which yields nothing. Build metadata stays in the returned text.
    const Case cases[] = {
        {"plain", "1.2.0", "1.2.0"},
        {"spaces before, line break after", "   1.2.0\n", "1.2.0"},
        {"windows line end", "1.2.0\r\n", "1.2.0"},
        {"no-break space and byte-order mark",
            "\xEF\xBB\xBF\xC2\xA0"
            "1.2.0\xC2\xA0",
            "1.2.0"},
        {"the running version", "1.0.1\n", std::nullopt},
        {"older", "0.9", std::nullopt},
        {"an HTML page", "<html><body>1.2.0</body></html>", std::nullopt},
        {"empty", "", std::nullopt},
        {"not UTF-8", "1.2.0\xFF", std::nullopt},
        {"build metadata kept in the text", "1.0.2+1", "1.0.2+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(newerVersionFromBody(c.body, u"1.0.1"), c.version);
    }
}
