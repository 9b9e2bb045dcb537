/*
 * Checks that entryArgumentsFrom drops argv[0], keeps empty and non-ASCII arguments byte for byte,
 * and gives an empty list for a lone program path.
 */
#include "host/linux/entry_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallyline::host_linux {
namespace {

TEST(EntryArguments, LeaveOutTheProgramPathAndKeepTheBytes)
{
    const char* const argv[] = {"/opt/tallyline/tallydesk", "--x", "", "Grüße"};
    EXPECT_EQ(entryArgumentsFrom(4, argv), (std::vector<std::string>{"--x", "", "Grüße"}));
    const char* const alone[] = {"tallydesk"};
    EXPECT_TRUE(entryArgumentsFrom(1, alone).empty());
}

} // namespace
} // namespace tallyline::host_linux
