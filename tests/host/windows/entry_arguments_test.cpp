/*
 * Tests entryArgumentsFrom on UTF-16 command lines: the program path is dropped, an empty input
 * gives an empty list, and each remaining argument becomes UTF-8, an unconvertible one becoming
 * empty text so later arguments keep their positions.
 */
#include "host/windows/entry_arguments.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace tallyline::host;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EntryArguments, TheProgramPathIsLeftOut)
{
    const std::vector<const char16_t*> commandLine = {u"C:\\Tallyline\\tallydesk.exe", u"--lang", u"de"};
    EXPECT_THAT(entryArgumentsFrom(commandLine), ElementsAre("--lang", "de"));
}

TEST(EntryArguments, NoArgumentsAfterTheProgramGiveAnEmptyList)
{
    const std::vector<const char16_t*> programOnly = {u"tallydesk.exe"};
    EXPECT_THAT(entryArgumentsFrom(programOnly), IsEmpty());
    EXPECT_THAT(entryArgumentsFrom({}), IsEmpty());
}

TEST(EntryArguments, InvalidArgumentKeepsItsPlaceAsEmptyText)
{
    // u"\xD800" is a lone surrogate, so it yields "" rather than a replacement character.
    const std::vector<const char16_t*> commandLine = {u"tallydesk.exe", u"\xD800", u"", u"Z\u00FCrich \U0001F600"};
    EXPECT_THAT(entryArgumentsFrom(commandLine), ElementsAre("", "", "Z\xC3\xBCrich \xF0\x9F\x98\x80"));
}
