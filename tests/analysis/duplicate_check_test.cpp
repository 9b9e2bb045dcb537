// The check over a log long enough that copies are found on one thread while the spans
// are put in order on another, against a plain reading of the rules.

#include "analysis/duplicate_check.h"
#include "analysis/result_texts.h"
#include "analysis/side_by_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyline {
namespace {

// Five people, each logging nine minutes every ten; every 13th entry runs fifteen
// minutes and so overlaps its person's next by five; every 97th repeats its person's
// entry before it. Clients change every entry, so some overlaps are billed to two.
EntryLog longLog()
{
    EntryLog log;
    for (std::uint32_t i = 0; i < 20000; ++i) {
        const std::uint32_t person = i % 5;
        const std::int64_t start = static_cast<std::int64_t>(i / 5) * 600;
        LoggedEntry entry{.tableRow = i,
            .rowNumber = i + 2,
            .person = person,
            .client = i % 3,
            .billable = i % 11 != 0,
            .hasSpan = true,
            .day = start / 86400,
            .hours = 0.15,
            .span = {start, start + (i % 13 == 0 ? 900 : 540)},
            .rate = 80};
        if (i % 97 == 0 && i >= 5) {
            entry = log.entries()[i - 5];
            entry.tableRow = i;
            entry.rowNumber = i + 2;
        }
        log.add(entry);
    }
    return log;
}

// The rows the check should give, found by comparing every pair of one person's entries.
std::vector<RowProblem> expectedRows(const std::vector<LoggedEntry>& entries)
{
    std::vector<RowProblem> rows;
    std::vector<bool> isCopy(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A copy repeats its person's entries; those are every fifth.
        for (std::size_t earlier = i % 5; earlier < i && !isCopy[i]; earlier += 5) {
            const LoggedEntry& a = entries[earlier];
            const LoggedEntry& b = entries[i];
            if (a.client == b.client && a.span == b.span && a.billable == b.billable) {
                isCopy[i] = true;
                rows.push_back({b.tableRow, {result_texts::loggedTwiceProblem, {{"row", std::to_string(a.rowNumber)}}},
                    b.billable ? Severity::high : Severity::medium});
            }
        }
    }
    for (std::uint32_t person = 0; person < 5; ++person) {
        std::vector<const LoggedEntry*> spans;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].person == person && !isCopy[i])
                spans.push_back(&entries[i]);
        }
        std::stable_sort(spans.begin(), spans.end(),
            [](const LoggedEntry* a, const LoggedEntry* b) { return a->span.start < b->span.start; });
        for (std::size_t j = 0; j < spans.size(); ++j) {
            for (std::size_t i = 0; i < j; ++i) {
                const std::int64_t shared = std::min(spans[i]->span.end, spans[j]->span.end) - spans[j]->span.start;
                if (shared <= 60)
                    continue;
                const bool bothBillable = spans[i]->billable && spans[j]->billable;
                const Severity severity = bothBillable         ? Severity::high
                    : spans[i]->billable || spans[j]->billable ? Severity::medium
                                                               : Severity::info;
                const bool twoClients = bothBillable && spans[i]->client != spans[j]->client;
                rows.push_back({spans[j]->tableRow,
                    {twoClients ? result_texts::overlapsTwoClientsProblem : result_texts::overlapsProblem,
                        {{"row", std::to_string(spans[i]->rowNumber)}}},
                    severity});
            }
        }
    }
    return rows;
}

TEST(DuplicateCheck, ALongLogGivesTheRowsOfAPairwiseComparison)
{
    const EntryLog log = longLog();
    const DuplicateCheck check = checkDuplicates(log, {.startAndEnd = true, .description = false});
    const std::vector<RowProblem> expected = expectedRows(log.entries());
    ASSERT_GT(expected.size(), 1000u);
    EXPECT_EQ(check.rows, expected);
    ASSERT_EQ(check.findings.size(), 2u);
}

TEST(RunSideBySide, GivesWhatTheSecondThreadMadeOnceBothAreDone)
{
    std::vector<int> here;
    const std::vector<int> aside = runSideBySide(
        true, [] { return std::vector<int>(1000, 7); }, [&] { here.assign(500, 3); });
    EXPECT_EQ(aside, std::vector<int>(1000, 7));
    EXPECT_EQ(here, std::vector<int>(500, 3));
}

TEST(RunSideBySide, WhatEitherSideThrowsReachesTheCaller)
{
    bool hereRan = false;
    EXPECT_THROW(runSideBySide(
                     true, []() -> int { throw std::runtime_error("aside"); }, [&] { hereRan = true; }),
        std::runtime_error);
    EXPECT_TRUE(hereRan);

    bool asideRan = false;
    try {
        runSideBySide(
            true,
            [&] {
                asideRan = true;
                return 1;
            },
            [] { throw std::logic_error("here"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "here");
    }
    EXPECT_TRUE(asideRan);
}

} // namespace
} // namespace tallyline
