/*
 * Checks that usableCores reports at least one core and, on Linux, follows the process's CPU
 * affinity mask rather than the machine's core count.
 */
#include "table_input/usable_cores.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

using namespace tallyline;

TEST(UsableCores, AtLeastOne)
{
    EXPECT_GE(usableCores(), 1u);
}

#if defined(__linux__)
// As under `taskset -c 0`: a second thread would only take turns with the first.
TEST(UsableCores, OneWhereTheProcessIsHeldToOneCore)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before))
        ++first;
    // The process is pinned to the lowest CPU it may already use, measured, and given back its
    // original mask before any expectation runs.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const std::size_t held = usableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof(before), &before), 0);
    EXPECT_EQ(held, 1u);
    EXPECT_EQ(usableCores(), static_cast<std::size_t>(CPU_COUNT(&before)));
}
#endif
