/*
 * Checks utf8FromUtf16 and argumentToUtf8 against tables of inputs. Valid UTF-16 converts to UTF-8
 * with embedded zeros kept, and any unpaired surrogate makes the whole text invalid. An argument
 * is read up to its zero or kMaxArgumentUnits units, whichever comes first, and becomes empty when
 * invalid.
 */
#include "host/windows/utf16_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace tallyline::host;

TEST(Utf16Text, ValidTextBecomesItsUtf8Form)
{
    struct Case {
        const char* name;
        std::u16string input;
        std::string want;
    };
    const Case cases[] = {
        {"empty", u"", ""},
        {"ascii", u"report.csv", "report.csv"},
        {"two-byte forms", u"Grüße",
            "Gr\xC3\xBC\xC3\x9F"
            "e"},
        {"three-byte forms", u"日本", "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"last unit before surrogates", u"\uD7FF", "\xED\x9F\xBF"},
        {"first unit after surrogates", u"\uE000", "\xEE\x80\x80"},
        {"embedded zero is kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8FromUtf16(c.input), std::optional<std::string>(c.want));
    }
}

TEST(Utf16Text, UnpairedSurrogatesMakeTheTextInvalid)
{
    struct Case {
        const char* name;
        std::u16string input;
    };
    const Case cases[] = {
        {"high surrogate at the end", u"abc\xD800"},
        {"high surrogate before a plain unit", u"\xD83Dx"},
        {"two high surrogates", u"\xD83D\xD83D\xDE00"},
        {"low surrogate alone", u"\xDE00"},
        {"low surrogate before its high one", u"\xDE00\xD83D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8FromUtf16(c.input), std::nullopt);
    }
}

TEST(Utf16Text, ArgumentIsReadUpToItsTerminatingZero)
{
    // The array holds more text after the first zero, which must not reach the result.
    const char16_t argument[] = u"Tallyline\0ignored";
    EXPECT_EQ(argumentToUtf8(argument), "Tallyline");
}

TEST(Utf16Text, InvalidArgumentBecomesEmptyText)
{
    // A lone low surrogate gives "" rather than the valid part before it.
    EXPECT_EQ(argumentToUtf8(u"rate\xDC00"), "");
}

TEST(Utf16Text, ArgumentIsCutAtTheUnitLimit)
{
    // Exactly kMaxArgumentUnits units are kept whole; two more are dropped without error.
    const std::u16string atLimit(kMaxArgumentUnits, u'x');
    EXPECT_EQ(argumentToUtf8(atLimit.c_str()), std::string(kMaxArgumentUnits, 'x'));

    const std::u16string overLimit = atLimit + u"yz";
    EXPECT_EQ(argumentToUtf8(overLimit.c_str()), std::string(kMaxArgumentUnits, 'x'));
}

TEST(Utf16Text, SurrogatePairCutByTheLimitMakesTheArgumentEmpty)
{
    // The high surrogate is the last unit read; its low surrogate lies past the limit.
    const std::u16string argument = std::u16string(kMaxArgumentUnits - 1, u'x') + u"\U0001F600";
    // kMaxArgumentUnits - 1 units of x plus the two-unit pair make one unit more than the limit.
    EXPECT_EQ(argumentToUtf8(argument.c_str()), "");

    // With kMaxArgumentUnits - 2 units of x, the pair ends on the last allowed unit and converts.
    const std::u16string fits = std::u16string(kMaxArgumentUnits - 2, u'x') + u"\U0001F600";
    EXPECT_EQ(argumentToUtf8(fits.c_str()), std::string(kMaxArgumentUnits - 2, 'x') + "\xF0\x9F\x98\x80");
}
