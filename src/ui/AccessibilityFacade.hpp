#pragma once
#include <optional>

namespace kit { class View; }

namespace tarnix {

// Tells the screen reader where to look next after a page changed: at once, or after a
// short delay so that the platform's own announcements and layout come first.
class AccessibilityFacade {
public:
    // Does nothing while no screen reader runs. Without a delay the focus moves now. An
    // element that has gone by the end of the delay is not focused.
    static void focus(kit::View* element, std::optional<double> delay = std::nullopt);
};

}
