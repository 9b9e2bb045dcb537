/*
 * Rounds hours to whole increments in the rounding's direction and picks the summary sentence that
 * names that rounding; with rounding off, hours come back unchanged and there is no sentence.
 */
#include "analysis/rounding.h"

#include "analysis/result_texts.h"

#include <cmath>

namespace tallyline {

namespace {

// Measured in increments, not hours, since it is added to or taken from the increment count.
constexpr double tolerance = 1e-9;

} // namespace

double roundHours(double hours, const Rounding& rounding)
{
    if (!rounding.isOn())
        return hours;
    const double increment = rounding.incrementMinutes;
    // For example, 20 minutes (1/3 hour) at a 15-minute increment is 1.33 increments; nearest
    // floors 1.83 to 1, giving 0.25 hours.
    const double increments = hours * 60 / increment;
    double whole = 0;
    switch (rounding.direction) {
    case RoundingDirection::up:
        whole = std::ceil(increments - tolerance);
        break;
    case RoundingDirection::nearest:
        whole = std::floor(increments + 0.5 + tolerance);
        break;
    case RoundingDirection::down:
        whole = std::floor(increments + tolerance);
        break;
    }
    return whole * increment / 60;
}

std::optional<KeyedText> roundingText(const Rounding& rounding)
{
    namespace texts = result_texts;
    if (!rounding.isOn())
        return std::nullopt;
    const bool perEntry = rounding.unit == RoundingUnit::entry;
    const CountedText* text = nullptr;
    switch (rounding.direction) {
    case RoundingDirection::up:
        text = perEntry ? &texts::roundedUpPerEntry : &texts::roundedUpPerDay;
        break;
    case RoundingDirection::nearest:
        text = perEntry ? &texts::roundedNearestPerEntry : &texts::roundedNearestPerDay;
        break;
    case RoundingDirection::down:
        text = perEntry ? &texts::roundedDownPerEntry : &texts::roundedDownPerDay;
        break;
    }
    // The increment in minutes fills "{n}" of the chosen text.
    return KeyedText(*text, {{"n", std::to_string(rounding.incrementMinutes)}});
}

} // namespace tallyline
