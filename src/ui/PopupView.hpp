#pragma once
#include "kit/View.hpp"

#include <memory>

namespace tarnix {

// The parchment card of the game's pop-ups, with a frosted veil behind it that spreads
// over the page. A subclass puts its own content in with setContainerView, above the
// parchment. While shown, a screen reader reads only the pop-up, as a touch reaches only it.
class PopupView : public kit::View {
public:
    explicit PopupView(kit::Rect frame = {});

    // The frame a page gives a pop-up: 10 points narrower and shorter than the page's view,
    // centred on it.
    static kit::Rect frameOver(const kit::View& pageView);
    // A pop-up's frame of the size given, centred across the page's view with its top edge
    // at `top`, where a page keeps its pop-ups.
    static kit::Rect placedOver(kit::Rect frame, const kit::View& pageView, double top);

    void addBackground();
    // The subclass's content, filling the pop-up's bounds above the parchment.
    void setContainerView(std::shared_ptr<kit::View> content);

    kit::View* containerView = nullptr;   // owned by the pop-up's view tree
};

}
