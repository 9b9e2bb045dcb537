#include "analysis/rounding.h"

#include <cmath>

namespace tallyline {

namespace {

constexpr double tolerance = 1e-9;

} // namespace

double roundHours(double hours, const Rounding& rounding)
{
    if (!rounding.isOn())
        return hours;
    const double increment = rounding.incrementMinutes;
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

std::string roundingSentence(const Rounding& rounding)
{
    if (!rounding.isOn())
        return {};
    std::string sentence;
    switch (rounding.direction) {
    case RoundingDirection::up:
        sentence = "Rounded up to ";
        break;
    case RoundingDirection::nearest:
        sentence = "Rounded to the nearest ";
        break;
    case RoundingDirection::down:
        sentence = "Rounded down to ";
        break;
    }
    sentence += std::to_string(rounding.incrementMinutes);
    sentence += rounding.incrementMinutes == 1 ? " minute" : " minutes";
    sentence += rounding.unit == RoundingUnit::entry ? " per entry."
                                                     : " per day's total of each person, client, project and rate.";
    return sentence;
}

} // namespace tallyline
