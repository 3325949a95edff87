#pragma once
// An on and off switch. A tap flips it and sends value-changed.
#include "kit/Control.hpp"

namespace kit {

class Switch : public Control {
public:
    bool isOn() const { return on; }
    void setOn(bool value, bool animated = false);
    std::optional<Color> onTintColor;

    bool accessibilityActivate() override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityValue() const override { return on ? "on" : "off"; }
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::button; }

private:
    bool on = false;
};

}
