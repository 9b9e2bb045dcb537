/*
 * Translates rate scopes, rounding directions and rounding units to and from the words the rates
 * file and command line use. Each enum has one table that pairs every value with its word, and two
 * shared templates search it in either direction, so both directions read the same list. Checks
 * whether a number of minutes is one of the offered rounding increments.
 */
#include "analysis/invoice_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallyline {

namespace {

// Linear search for an exact, case-sensitive match; a word not in the table gives nullopt, so
// "Client" is not read unless the caller lower-cases it first.
template <typename Enum, std::size_t count>
std::optional<Enum> fromWord(const std::array<std::pair<Enum, std::string_view>, count>& words, std::string_view word)
{
    for (const auto& [value, text] : words) {
        if (text == word)
            return value;
    }
    return std::nullopt;
}

// A value absent from the table yields an empty view rather than failing.
template <typename Enum, std::size_t count>
std::string_view wordOf(const std::array<std::pair<Enum, std::string_view>, count>& words, Enum value)
{
    for (const auto& [candidate, text] : words) {
        if (candidate == value)
            return text;
    }
    return {};
}

constexpr std::array<std::pair<RateScope, std::string_view>, 4> scopeWords{{
    {RateScope::client, "client"},
    {RateScope::project, "project"},
    {RateScope::person, "person"},
    {RateScope::personProject, "person-project"},
}};

constexpr std::array<std::pair<RoundingDirection, std::string_view>, 3> directionWords{{
    {RoundingDirection::up, "up"},
    {RoundingDirection::nearest, "nearest"},
    {RoundingDirection::down, "down"},
}};

constexpr std::array<std::pair<RoundingUnit, std::string_view>, 2> unitWords{{
    {RoundingUnit::entry, "entry"},
    {RoundingUnit::day, "day"},
}};

} // namespace

std::string_view rateScopeWord(RateScope scope)
{
    return wordOf(scopeWords, scope);
}

std::optional<RateScope> rateScopeFromWord(std::string_view word)
{
    return fromWord(scopeWords, word);
}

std::string_view roundingDirectionWord(RoundingDirection direction)
{
    return wordOf(directionWords, direction);
}

std::optional<RoundingDirection> roundingDirectionFromWord(std::string_view word)
{
    return fromWord(directionWords, word);
}

std::string_view roundingUnitWord(RoundingUnit unit)
{
    return wordOf(unitWords, unit);
}

std::optional<RoundingUnit> roundingUnitFromWord(std::string_view word)
{
    return fromWord(unitWords, word);
}

// 0 is not in the list, so it is rejected here even though a Rounding of 0 minutes means off.
bool isRoundingIncrement(int minutes)
{
    return std::find(std::begin(roundingIncrements), std::end(roundingIncrements), minutes)
        != std::end(roundingIncrements);
}

} // namespace tallyline
