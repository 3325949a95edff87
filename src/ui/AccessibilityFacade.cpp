/*
 * Posts a screen-changed notification for an element to VoiceOver, straight away or after a wait
 * on the main queue.
 */
#include "ui/AccessibilityFacade.hpp"

#include "kit/Accessibility.hpp"
#include "kit/RunLoop.hpp"

namespace tarnix {

void AccessibilityFacade::focus(kit::View* element, std::optional<double> delay)
{
    if (!kit::Accessibility::isVoiceOverRunning() || !element) return;
    if (!delay) {
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, element);
        return;
    }
    // Only a weak reference waits, so the pending call does not keep the element alive.
    kit::dispatchMainAfter(*delay, [weak = element->weak_from_this()] {
        if (auto target = weak.lock()) kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, target.get());
    });
}

}
