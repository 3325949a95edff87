#pragma once
// A view the player operates: it sends its events to the handlers the page set.
#include "kit/View.hpp"

namespace kit {

enum class ControlEvent { touchDown, touchUpInside, touchUpOutside, valueChanged, editingChanged };

class Control : public View {
public:
    using View::View;

    bool enabled = true;
    bool selected = false;
    bool highlighted = false;

    std::function<void()> onTouchDown;
    std::function<void()> onTap;               // touch up inside
    std::function<void()> onTouchUpOutside;
    std::function<void()> onValueChanged;
    std::function<void()> onEditingChanged;

    // Runs the handler of the event, as a touch would, even when disabled (as the platform's
    // own send does). The control stays alive until the handler returns, even when the
    // handler closes the page that holds it.
    void sendActions(ControlEvent event);

    // A tap: touch down, then touch up inside; nothing when disabled.
    bool accessibilityActivate() override;
    // Held: touch down when it begins, touch up inside when it ends, unless a long-press
    // handler or a recogniser that recognised the hold takes the touch.
    void longPress(GestureState state) override;

protected:
    AccessibilityTraits stateAccessibilityTraits() const override;
};

}
