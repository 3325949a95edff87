/*
 * Value changes pass through setValue(), which clamps them to the range. Only step(), behind the
 * screen reader's adjustments, sends value-changed, and only when the value moved.
 */
#include "kit/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace kit {

void Slider::setValue(double value, bool)
{
    current = std::isnan(value) ? minimum : std::clamp(value, minimum, maximum);
}

void Slider::setRange(double minimumValue, double maximumValue)
{
    minimum = minimumValue;
    // std::clamp needs its bounds in order, so a reversed range such as 5 to 2 shrinks to just 5.
    maximum = std::max(minimumValue, maximumValue);
    setValue(current);
}

void Slider::step(double direction)
{
    if (!enabled) return;
    const double before = current;
    setValue(current + direction * (maximum - minimum) / 10);
    if (current != before) sendActions(ControlEvent::valueChanged);
}

void Slider::accessibilityIncrement()
{
    step(1);
}

void Slider::accessibilityDecrement()
{
    step(-1);
}

std::string Slider::defaultAccessibilityValue() const
{
    const double span = maximum - minimum;
    // An empty range reads as 0% instead of dividing by zero.
    const double share = span > 0 ? (current - minimum) / span : 0;
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

}
