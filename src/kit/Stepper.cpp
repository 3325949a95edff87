/*
 * Steps and new ranges both end in setValue, which keeps the value within the range, while only a
 * step sends value-changed.
 */
#include "kit/Stepper.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace kit {

void Stepper::setValue(double value)
{
    // NaN goes first, as clamp cannot order it.
    current = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
}

void Stepper::setRange(double minimumValue, double maximumValue)
{
    minimum = minimumValue;
    // clamp needs ordered ends: (5, 3) becomes 5 to 5.
    maximum = std::max(minimumValue, maximumValue);
    setValue(current);
}

void Stepper::step(double direction)
{
    if (!enabled || !(stepValue > 0)) return;
    const double before = current;
    double next = current + direction * stepValue;
    // From 90 by 30 with maximum 100: 120 wraps to the minimum, or else is held at 100.
    if (wraps && next > maximum) next = minimum;
    if (wraps && next < minimum) next = maximum;
    setValue(next);
    if (current != before) sendActions(ControlEvent::valueChanged);
}

void Stepper::accessibilityIncrement()
{
    step(1);
}

void Stepper::accessibilityDecrement()
{
    step(-1);
}

std::string Stepper::defaultAccessibilityValue() const
{
    return fmt::format("{}", current);
}

}
