/*
 * Tests trimming and blank checks over a fixed set of white-space code points, the two space
 * predicates, lower-casing and ASCII folding, and how invalid UTF-8 bytes are read.
 */
#include "text/unicode_text.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(UnicodeText, TrimRemovesEveryWhiteSpaceOfTheSetFromBothEndsOnly)
{
    const std::string everySpace
        = "\t\n\v\f\r \u0085\u00A0\u1680\u2000\u2005\u200A\u2028\u2029\u202F\u205F\u3000\uFEFF";
    // The space and the no-break space between a and b stay, since trimming only touches the two
    // ends.
    EXPECT_EQ(trimText(everySpace + "a \u00A0b" + everySpace), "a \u00A0b");
    EXPECT_TRUE(isBlank(everySpace));
    // Zero-width space and the Mongolian vowel separator are not white space.
    EXPECT_EQ(trimText("\u200Bx\u180E"), "\u200Bx\u180E");
}

TEST(UnicodeText, PatternSpaceDiffersFromTrimSpaceOnlyByNextLine)
{
    EXPECT_TRUE(isTrimSpace(0x85));
    EXPECT_FALSE(isPatternSpace(0x85));
    for (const char32_t c : {U'\t', U' ', U'\u00A0', U'\u2028', U'\u3000', U'\uFEFF'})
        EXPECT_TRUE(isPatternSpace(c) && isTrimSpace(c));
}

TEST(UnicodeText, LowerCaseMapsTheCodePointsWhoseLowerCaseIsAscii)
{
    EXPECT_EQ(lowerCase("ABC xyz 09"), "abc xyz 09");
    // The Kelvin sign lowers to ASCII k, and U+0130 lowers to "i" followed by a combining dot
    // above.
    EXPECT_EQ(lowerCase("\u212A"), "k");
    EXPECT_EQ(lowerCase("\u0130"), "i\u0307");
    // Only ASCII letters and digits survive the fold, so spaces, parentheses and the euro sign are
    // dropped.
    EXPECT_EQ(asciiLetterDigitFold("Hourly Rate (\u20AC)"), "hourlyrate");
    EXPECT_EQ(asciiLetterDigitFold("\u212Aelvin \u0130d"), "kelvinid");
}

TEST(UnicodeText, StrayBytesAreReadOneAtATime)
{
    const std::string text = "\xED\xA0\x80z\x80";
    // ED A0 80 encodes U+D800 and is read as one three-byte code point, not refused. The 0x80 at
    // index 4 is a stray continuation byte read on its own.
    EXPECT_EQ(codePointAt(text, 0).value, 0xD800u); // a kept lone surrogate
    EXPECT_EQ(codePointAt(text, 4).length, 1u);
    // The stray byte is not white space, so trimming keeps it.
    EXPECT_EQ(trimText(" \x80 "), "\x80");
}
