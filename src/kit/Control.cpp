/*
 * Taps and holds both end in sendActions, which picks one handler and runs it. The enabled check
 * sits in accessibilityActivate and longPress, not in the send itself.
 */
#include "kit/Control.hpp"

#include "kit/ReleasePool.hpp"

namespace kit {

void Control::sendActions(ControlEvent event)
{
    ReleasePool pool;
    auto keep = weak_from_this().lock();
    // A copy, so a handler that replaces or clears its own member does not destroy the function
    // still running.
    std::function<void()> handler;
    switch (event) {
    case ControlEvent::touchDown: handler = onTouchDown; break;
    case ControlEvent::touchUpInside: handler = onTap; break;
    case ControlEvent::touchUpOutside: handler = onTouchUpOutside; break;
    case ControlEvent::valueChanged: handler = onValueChanged; break;
    case ControlEvent::editingChanged: handler = onEditingChanged; break;
    }
    if (handler) handler();
}

bool Control::accessibilityActivate()
{
    if (!enabled) return false;
    // Spans both sends: the touch-down handler may drop the last outside reference, and the second
    // send still needs the control.
    auto keep = weak_from_this().lock();
    sendActions(ControlEvent::touchDown);
    sendActions(ControlEvent::touchUpInside);
    return true;
}

void Control::longPress(GestureState state)
{
    if (onLongPress) {
        View::longPress(state);
        return;
    }
    auto keep = weak_from_this().lock();
    // Recognisers get the touch before the enabled check, so they see it on a disabled control
    // too.
    const bool takenByRecognizer = sendTouchToRecognizers(state);
    if (!enabled) return;
    if (state == GestureState::began) {
        sendActions(ControlEvent::touchDown);
    } else if (state == GestureState::ended && !takenByRecognizer) {
        sendActions(ControlEvent::touchUpInside);
    }
}

AccessibilityTraits Control::stateAccessibilityTraits() const
{
    auto traits = AccessibilityTraits::none;
    if (!enabled) traits = traits | AccessibilityTraits::notEnabled;
    if (selected) traits = traits | AccessibilityTraits::selected;
    return traits;
}

}
