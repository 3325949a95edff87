/*
 * Maintains a tree of views together with their geometry, pending layout, touch handling and
 * accessibility values. A parent owns its children through shared pointers while a child points
 * back with a raw one, so code that changes a children list must keep both sides in step. Size and
 * scroll changes merely mark a layout as pending, and layoutIfNeeded() does the work later.
 * Touches climb from a view to the nearest one with recognisers, and handlers run from copies
 * because they may change the view that called them.
 */
#include "kit/View.hpp"

#include "kit/LongPressGestureRecognizer.hpp"
#include "kit/ReleasePool.hpp"
#include "kit/Window.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace kit {

View::View() = default;

View::View(Rect frame) : frameRect(frame) {}

View::~View()
{
    // Children and recognisers may have other owners and outlive this view, so their raw pointers
    // back to it are cleared.
    for (auto& child : children) child->parent = nullptr;
    for (auto& recognizer : recognizers) recognizer->attach(nullptr);
}

View* View::addSubview(std::shared_ptr<View> view)
{
    return insertSubview(std::move(view), children.size());
}

View* View::insertSubview(std::shared_ptr<View> view, std::size_t index)
{
    assert(view && "adding no view");
    assert(!isDescendant(*view) && "a view cannot hold itself or its ancestor");
    if (!view || isDescendant(*view)) return nullptr;
    // Removal comes before the index is clamped, because a move within the same parent shortens
    // the list. With children A, B, C, adding A again asks for index 3; after the removal the size
    // is 2, so A goes in at 2 and the order is B, C, A.
    if (view->parent) view->removeFromSuperview();
    view->parent = this;
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<std::ptrdiff_t>(index), view);
    return view.get();
}

void View::removeFromSuperview()
{
    if (!parent) return;
    auto& siblings = parent->children;
    auto found = std::find_if(siblings.begin(), siblings.end(), [this](const auto& child) { return child.get() == this; });
    // The siblings reference was taken from the parent above, so it stays usable once this pointer
    // is cleared.
    parent = nullptr;
    if (found == siblings.end()) return;
    // The caller may be this view's own member function: let the last owner go only after
    // the list is consistent again.
    auto keep = std::move(*found);
    siblings.erase(found);
}

void View::bringSubviewToFront(View* view)
{
    auto found = std::find_if(children.begin(), children.end(), [view](const auto& child) { return child.get() == view; });
    // The last child is the front one. Rotating from B in A, B, C, D gives A, C, D, B, so the
    // others keep their relative order.
    if (found != children.end()) std::rotate(found, found + 1, children.end());
}

void View::sendSubviewToBack(View* view)
{
    auto found = std::find_if(children.begin(), children.end(), [view](const auto& child) { return child.get() == view; });
    // The mirror case: C in A, B, C, D moves to the start, giving C, A, B, D.
    if (found != children.end()) std::rotate(children.begin(), found, found + 1);
}

View* View::viewWithTag(std::int64_t wanted)
{
    if (tag == wanted) return this;
    for (auto& child : children) {
        if (auto* found = child->viewWithTag(wanted)) return found;
    }
    return nullptr;
}

View* View::viewWithIdentifier(const std::string& identifier)
{
    if (accessibilityIdentifier == identifier) return this;
    for (auto& child : children) {
        if (auto* found = child->viewWithIdentifier(identifier)) return found;
    }
    return nullptr;
}

bool View::isDescendant(const View& ancestor) const
{
    for (const View* view = this; view; view = view->parent) {
        if (view == &ancestor) return true;
    }
    return false;
}

Window* View::window() const
{
    const View* top = this;
    while (top->parent) top = top->parent;
    // Gives null when the top of the tree is not a window, which is how a detached view is
    // recognised.
    return dynamic_cast<Window*>(const_cast<View*>(top));
}

void View::setFrame(Rect frame)
{
    // A move alone needs no layout, since the subviews are placed relative to this view's bounds.
    if (frame.size != frameRect.size) setNeedsLayout();
    frameRect = frame;
}

void View::setBounds(Rect bounds)
{
    if (bounds.size != frameRect.size || bounds.origin != boundsOrigin) setNeedsLayout();
    // Read before the size changes, as center() is derived from the frame. A frame at (0, 0) of
    // 100 by 50 has its centre at (50, 25); shrunk to 60 by 30, its origin becomes (20, 10).
    const Point centre = center();
    boundsOrigin = bounds.origin;
    frameRect.size = bounds.size;
    setCenter(centre);
}

Point View::convert(Point point, const View* to) const
{
    // Up to the top of the tree, then down into the other view.
    for (const View* at = this; at; at = at->parent) {
        // Each level adds the frame's origin and takes off the scroll offset. Point (5, 5) in an
        // unscrolled view at (10, 20), inside a top view at (0, 0) scrolled to (0, 100), comes out
        // as (15, -75).
        point.x += at->frameRect.origin.x - at->boundsOrigin.x;
        point.y += at->frameRect.origin.y - at->boundsOrigin.y;
    }
    for (const View* at = to; at; at = at->parent) {
        point.x -= at->frameRect.origin.x - at->boundsOrigin.x;
        point.y -= at->frameRect.origin.y - at->boundsOrigin.y;
    }
    return point;
}

void View::layoutIfNeeded()
{
    // A nested call returns at once; any layout it wanted is still flagged and is picked up by the
    // loop of the outer call.
    if (inLayout) return;
    auto keep = weak_from_this().lock();
    inLayout = true;
    // A layout that asks for another (a list whose will-display handler scrolls it) gets
    // it, but a view that asks every time cannot hang the screen.
    for (int pass = 0; pass < 4 && layoutPending; ++pass) {
        // Cleared before the call, so that a request made during layoutSubviews() survives and
        // causes another pass. One made in the fourth pass stays pending for the next
        // layoutIfNeeded().
        layoutPending = false;
        layoutSubviews();
    }
    inLayout = false;
}

void View::replaceSubviews(std::vector<std::shared_ptr<View>> views)
{
    // With the parents cleared first, a view that is already a child skips removeFromSuperview()
    // below, and the old list is not taken apart one entry at a time.
    for (auto& child : children) child->parent = nullptr;
    for (auto& view : views) {
        assert(view && !isDescendant(*view));
        if (view->parent && view->parent != this) view->removeFromSuperview();
        view->parent = this;
    }
    // The old list goes only after the new one is in place, as removeFromSuperview does.
    auto old = std::exchange(children, std::move(views));
}

void View::addGestureRecognizer(std::shared_ptr<LongPressGestureRecognizer> recognizer)
{
    if (!recognizer) return;
    // The by-value parameter keeps the recogniser alive while its previous view lets go of it.
    if (auto* previous = recognizer->view()) previous->removeGestureRecognizer(recognizer.get());
    recognizer->attach(this);
    recognizers.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const LongPressGestureRecognizer* recognizer)
{
    auto found = std::find_if(recognizers.begin(), recognizers.end(),
                              [recognizer](const auto& held) { return held.get() == recognizer; });
    if (found == recognizers.end()) return;
    (*found)->attach(nullptr);
    recognizers.erase(found);
}

double View::longPressMinimumDuration() const
{
    for (const View* at = this; at; at = at->parent) {
        if (at->recognizers.empty()) continue;
        // Starts from the hold time of the view being touched, even when the recognisers belong to
        // an ancestor. With holdDuration 0.3, an enabled recogniser of 0.5 and a disabled one of
        // 2, the result is 0.5.
        double longest = holdDuration;
        for (const auto& recognizer : at->recognizers) {
            if (recognizer->isEnabled) longest = std::max(longest, recognizer->minimumPressDuration);
        }
        return longest;
    }
    return holdDuration;
}

bool View::sendTouchToRecognizers(GestureState state)
{
    for (View* at = this; at; at = at->parent) {
        if (at->recognizers.empty()) continue;
        const Point location = convert(bounds().center(), at);
        bool recognised = false;
        auto held = at->recognizers;   // a handler may add or remove recognisers
        // touch() stands on the left of the || so that later recognisers still hear the finger
        // after one has recognised it.
        for (auto& recognizer : held) recognised = recognizer->touch(state, location) || recognised;
        return recognised;
    }
    return false;
}

void View::setCenter(Point centre)
{
    frameRect.origin = Point{centre.x - frameRect.size.width / 2, centre.y - frameRect.size.height / 2};
}

bool View::isAccessibilityElement() const
{
    // Not value_or: a list row's default reads everything inside it.
    return elementFlag ? *elementFlag : defaultIsAccessibilityElement();
}

std::string View::accessibilityLabel() const
{
    return labelText ? *labelText : defaultAccessibilityLabel();
}

std::string View::accessibilityValue() const
{
    return valueText ? *valueText : defaultAccessibilityValue();
}

AccessibilityTraits View::accessibilityTraits() const
{
    // State traits are added last, so traits set by a page cannot hide that a control is disabled
    // or selected.
    return (traitsValue ? *traitsValue : defaultAccessibilityTraits()) | stateAccessibilityTraits();
}

std::optional<std::vector<View*>> View::accessibilityElements() const
{
    if (!explicitElements) return std::nullopt;
    std::vector<View*> live;
    for (const auto& weak : *explicitElements) {
        // An explicit list whose views have all gone gives an empty vector, not nullopt, so it
        // does not fall back to subview order.
        if (auto view = weak.lock()) live.push_back(view.get());
    }
    return live;
}

void View::setAccessibilityElements(std::optional<std::vector<View*>> elements)
{
    if (!elements) {
        explicitElements.reset();
        return;
    }
    std::vector<std::weak_ptr<View>> weak;
    for (View* view : *elements) {
        if (view) weak.push_back(view->weak_from_this());
    }
    explicitElements = std::move(weak);
}

bool View::accessibilityActivate()
{
    return runAccessibilityAction(onTapGesture);
}

bool View::accessibilityPerformEscape()
{
    return runAccessibilityAction(onAccessibilityEscape);
}

// Runs a copy, with the view kept alive, so that a handler may replace itself or remove the view.
bool View::runAccessibilityAction(const std::function<void()>& action)
{
    if (!action) return false;
    ReleasePool pool;
    auto keep = weak_from_this().lock();
    auto handler = action;
    handler();
    return true;
}

void View::longPress(GestureState state)
{
    // The result is not used here: onLongPress hears the finger even when a recogniser has claimed
    // the hold.
    sendTouchToRecognizers(state);
    if (!onLongPress) return;
    ReleasePool pool;
    auto keep = weak_from_this().lock();
    auto handler = onLongPress;
    handler(state);
}

}
