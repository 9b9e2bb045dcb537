/*
 * Tests readAheadInOrder<T>, which calls a read function for each row index below a count and
 * hands each result to a take function in row order. The tests check that every row is taken once
 * and in order, for counts below minRowsToReadAhead and well above it. They also check that an
 * error thrown while reading reaches the caller only after every earlier row has been taken, and
 * that an error thrown while taking stops the reading within about two ring lengths.
 */
#include "analysis/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <vector>

using namespace tallyline;

namespace {

// Each reading carries its own row, so the take callback can check it was given the reading made
// for that row.
struct Reading {
    std::size_t row = 0;
    std::size_t square = 0;
};

// Enough rows to be read on a second thread and to go round the ring many times.
constexpr std::size_t manyRows = minRowsToReadAhead * 6 + 123;

} // namespace

TEST(ReadAheadInOrder, TakesEveryReadingOnceInRowOrder)
{
    // Zero, one and one below minRowsToReadAhead are the small counts; manyRows is the long run
    // that wraps the ring.
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, minRowsToReadAhead - 1, manyRows}) {
        std::vector<std::size_t> taken;
        readAheadInOrder<Reading>(
            count,
            [](std::size_t row) {
                return Reading{row, row * row};
            },
            [&](std::size_t row, const Reading& reading) {
                EXPECT_EQ(reading.row, row);
                EXPECT_EQ(reading.square, row * row);
                taken.push_back(row);
            });
        ASSERT_EQ(taken.size(), count);
        for (std::size_t row = 0; row < count; ++row)
            ASSERT_EQ(taken[row], row);
    }
}

TEST(ReadAheadInOrder, AReadingErrorReachesTheCallerOnceTheRowsBeforeItAreTaken)
{
    for (const std::size_t failing : {std::size_t{0}, std::size_t{511}, manyRows / 2, manyRows - 1}) {
        std::size_t taken = 0;
        EXPECT_THROW(readAheadInOrder<Reading>(
                         manyRows,
                         [&](std::size_t row) {
                             if (row == failing)
                                 throw std::runtime_error("unreadable");
                             return Reading{row, 0};
                         },
                         [&](std::size_t row, const Reading&) { taken = row + 1; }),
            std::runtime_error);
        // taken is the last taken row plus one, so it equals failing only if rows 0 to failing-1
        // were all taken and the failing row was not.
        EXPECT_EQ(taken, failing);
    }
}

TEST(ReadAheadInOrder, ATakingErrorStopsTheReadingSoon)
{
    // Atomic because the read callback may run on the second thread while the test reads the
    // count.
    std::atomic<std::size_t> read{0};
    EXPECT_THROW(readAheadInOrder<Reading>(
                     manyRows,
                     [&](std::size_t row) {
                         ++read;
                         return Reading{row, 0};
                     },
                     [](std::size_t row, const Reading&) {
                         // Throwing at row 1000 leaves the reader far from the end of manyRows, so
                         // the bound below can tell a prompt stop from a run to the end.
                         if (row == 1000)
                             throw std::logic_error("cannot take");
                     }),
        std::logic_error);
    // The reader stops within the ring it may fill ahead, far short of every row.
    EXPECT_LT(read.load(), std::size_t{1000} + 2 * read_ahead_detail::ringRows);
}
