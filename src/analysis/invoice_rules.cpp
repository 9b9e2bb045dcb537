#include "analysis/invoice_rules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallyline {

namespace {

template <typename Enum, std::size_t count>
std::optional<Enum> named(const std::array<std::pair<Enum, std::string_view>, count>& names, std::string_view name)
{
    for (const auto& [value, text] : names) {
        if (text == name)
            return value;
    }
    return std::nullopt;
}

template <typename Enum, std::size_t count>
std::string_view nameOf(const std::array<std::pair<Enum, std::string_view>, count>& names, Enum value)
{
    for (const auto& [candidate, text] : names) {
        if (candidate == value)
            return text;
    }
    return {};
}

constexpr std::array<std::pair<RateScope, std::string_view>, 4> scopeNames{{
    {RateScope::client, "client"},
    {RateScope::project, "project"},
    {RateScope::person, "person"},
    {RateScope::personProject, "person-project"},
}};

constexpr std::array<std::pair<RoundingDirection, std::string_view>, 3> directionNames{{
    {RoundingDirection::up, "up"},
    {RoundingDirection::nearest, "nearest"},
    {RoundingDirection::down, "down"},
}};

constexpr std::array<std::pair<RoundingUnit, std::string_view>, 2> unitNames{{
    {RoundingUnit::entry, "entry"},
    {RoundingUnit::day, "day"},
}};

} // namespace

std::string_view rateScopeName(RateScope scope)
{
    return nameOf(scopeNames, scope);
}

std::optional<RateScope> rateScopeNamed(std::string_view name)
{
    return named(scopeNames, name);
}

std::string_view roundingDirectionName(RoundingDirection direction)
{
    return nameOf(directionNames, direction);
}

std::optional<RoundingDirection> roundingDirectionNamed(std::string_view name)
{
    return named(directionNames, name);
}

std::string_view roundingUnitName(RoundingUnit unit)
{
    return nameOf(unitNames, unit);
}

std::optional<RoundingUnit> roundingUnitNamed(std::string_view name)
{
    return named(unitNames, name);
}

bool isRoundingIncrement(int minutes)
{
    return std::find(std::begin(roundingIncrements), std::end(roundingIncrements), minutes)
        != std::end(roundingIncrements);
}

} // namespace tallyline
