#pragma once
// A value moved up or down by a step between a minimum and a maximum, wrapping round at
// the ends when asked. A screen reader hears it as one adjustable element with the value.
#include "kit/Control.hpp"

namespace kit {

class Stepper : public Control {
public:
    double value() const { return current; }
    void setValue(double value);                      // kept within the range
    double minimumValue() const { return minimum; }
    double maximumValue() const { return maximum; }
    void setRange(double minimumValue, double maximumValue);
    double stepValue = 1;
    bool wraps = false;
    bool autorepeat = true;

    // The player's plus and minus: a step, then value-changed when the value moved.
    void accessibilityIncrement() override;
    void accessibilityDecrement() override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityValue() const override;
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::adjustable; }

private:
    void step(double direction);
    double current = 0;
    double minimum = 0;
    double maximum = 100;
};

}
