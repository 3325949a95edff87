/*
 * setOn changes the state silently, while activating also sends value-changed and is refused when
 * disabled.
 */
#include "kit/Switch.hpp"

namespace kit {

void Switch::setOn(bool value, bool)
{
    on = value;
}

bool Switch::accessibilityActivate()
{
    if (!enabled) return false;
    on = !on;
    sendActions(ControlEvent::valueChanged);
    return true;
}

}
