/*
 * Checks the invoice number patterns. numberPatternProblem returns no text for a usable pattern
 * and otherwise the exact problem. invoiceNumberOf fills a valid pattern from a date, a client
 * name and a running number. sequenceKeyOf gives the key under which running numbers are counted:
 * it differs when the year or the client part of the pattern differs, and stays the same for parts
 * the pattern does not use.
 */
#include "book/number_pattern.h"

#include <gtest/gtest.h>

using namespace tallyline;

TEST(NumberPattern, NumbersFollowThePatternAndRestartWithTheYear)
{
    struct Case {
        const char* pattern;
        CalendarDate date;
        const char* client;
        std::int64_t sequence;
        const char* number;
    };
    // {SEQ:n} pads with zeros to n digits: 7 becomes 007 and 42 becomes 0042. For {CLIENT},
    // letters are kept in capitals and the other characters are dropped, and the result is cut to
    // 12 letters: "Osterby Freight & Co." gives OSTERBYFREIG. A name with no ASCII letters gives C
    // here.
    const Case cases[] = {
        {"{YYYY}-{SEQ:3}", {2026, 12, 31}, "Acme", 7, "2026-007"},
        {"{YYYY}-{SEQ:3}", {2027, 1, 1}, "Acme", 1, "2027-001"},
        {"INV{YY}{MM}-{SEQ:4}", {2026, 3, 9}, "Acme", 42, "INV2603-0042"},
        {"{CLIENT}-{SEQ:2}", {2026, 3, 9}, "Osterby Freight & Co.", 3, "OSTERBYFREIG-03"},
        {"{CLIENT}-{SEQ:2}", {2026, 3, 9}, "Øster", 3, "STER-03"},
        {"{CLIENT}-{SEQ:2}", {2026, 3, 9}, "株式会社", 3, "C-03"},
        // A sequence past its width keeps every digit.
        {"{SEQ:2}", {2026, 3, 9}, "Acme", 123, "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // Every pattern used for numbering must first pass the check.
        EXPECT_EQ(numberPatternProblem(c.pattern), std::nullopt);
        EXPECT_EQ(invoiceNumberOf(c.pattern, c.date, c.client, c.sequence), c.number);
    }
    // The year part starts a new sequence; the month and a client outside the pattern do not.
    EXPECT_NE(sequenceKeyOf("{YYYY}-{SEQ:3}", {2026, 12, 31}, "A"), sequenceKeyOf("{YYYY}-{SEQ:3}", {2027, 1, 1}, "A"));
    EXPECT_NE(sequenceKeyOf("{YY}{SEQ:3}", {2026, 12, 31}, "A"), sequenceKeyOf("{YY}{SEQ:3}", {2027, 1, 1}, "A"));
    EXPECT_EQ(sequenceKeyOf("{YYYY}{MM}-{SEQ:3}", {2026, 1, 31}, "A"),
        sequenceKeyOf("{YYYY}{MM}-{SEQ:3}", {2026, 2, 1}, "B"));
    EXPECT_EQ(sequenceKeyOf("INV-{SEQ:5}", {2026, 12, 31}, "A"), sequenceKeyOf("INV-{SEQ:5}", {2027, 1, 1}, "A"));
    EXPECT_NE(
        sequenceKeyOf("{CLIENT}-{SEQ:3}", {2026, 1, 1}, "A"), sequenceKeyOf("{CLIENT}-{SEQ:3}", {2026, 1, 1}, "B"));
}

TEST(NumberPattern, RefusesPatternsThatCannotNumberOrWouldNameFilesElsewhere)
{
    struct Case {
        const char* pattern;
        const char* problem;
    };
    // Covered here: a count of {SEQ:n} other than one, unknown placeholders including {SEQ:0}, an
    // unclosed brace, characters such as "/" or a space that fall outside the allowed set, and a
    // leading dot.
    const Case cases[] = {
        {"{YYYY}", "a pattern needs exactly one {SEQ:n}, the running number with n digits"},
        {"{SEQ:3}-{SEQ:2}", "a pattern needs exactly one {SEQ:n}, the running number with n digits"},
        {"{SEQ:0}", "{SEQ:0} is no placeholder; use {YYYY}, {YY}, {MM}, {SEQ:n} or {CLIENT}"},
        {"{DD}-{SEQ:3}", "{DD} is no placeholder; use {YYYY}, {YY}, {MM}, {SEQ:n} or {CLIENT}"},
        {"{SEQ:3", "a \"{\" is not closed"},
        {"../{SEQ:3}",
            "a number may hold only letters, digits, \"-\", \"_\", \".\" and the placeholders {YYYY}, "
            "{YY}, {MM}, {SEQ:n} and {CLIENT}"},
        {"INV {SEQ:3}",
            "a number may hold only letters, digits, \"-\", \"_\", \".\" and the placeholders {YYYY}, "
            "{YY}, {MM}, {SEQ:n} and {CLIENT}"},
        {".{SEQ:3}", "a number may not start with \".\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(numberPatternProblem(c.pattern), std::optional<std::string>(c.problem));
    }
}
