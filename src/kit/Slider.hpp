#pragma once
// A value between a minimum and a maximum. A screen reader adjusts it by a tenth of the
// range at a time and hears it as a percentage of the range.
#include "kit/Control.hpp"

namespace kit {

class Slider : public Control {
public:
    double value() const { return current; }
    void setValue(double value, bool animated = false);   // kept within the range
    double minimumValue() const { return minimum; }
    double maximumValue() const { return maximum; }
    void setRange(double minimumValue, double maximumValue);
    bool isContinuous = true;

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
    double maximum = 1;
};

}
