#include "kit/AccessibilityWalker.hpp"

namespace kit {
namespace {

bool isShownItself(const View& view)
{
    // The platform treats a view this faint as invisible.
    return !view.hidden && view.alpha > 0.01;
}

// The last modal view in drawing order among those shown, searching below `view`.
View* topmostModal(View& view)
{
    View* found = nullptr;
    for (const auto& child : view.subviews()) {
        if (!isShownItself(*child)) continue;
        if (child->accessibilityViewIsModal) found = child.get();
        if (auto* inner = topmostModal(*child)) found = inner;
    }
    return found;
}

void collect(View& view, std::vector<View*>& out)
{
    if (!isShownItself(view) || view.accessibilityElementsHidden) return;
    // Lists make the cells they show in their layout pass, so lay out before reading.
    view.layoutIfNeeded();
    if (view.isAccessibilityElement()) {
        out.push_back(&view);
        return;
    }
    if (auto order = view.accessibilityElements()) {
        for (View* entry : *order) {
            if (entry != &view) collect(*entry, out);
        }
        return;
    }
    // By index, holding each child: a layout handler may change the tree while we read.
    for (std::size_t index = 0; index < view.subviews().size(); ++index) {
        auto child = view.subviews()[index];
        collect(*child, out);
    }
}

}

View& accessibilityScope(View& root)
{
    if (auto* modal = topmostModal(root)) return *modal;
    return root;
}

std::vector<View*> accessibleElements(View& root)
{
    return accessibleElementsOfScope(accessibilityScope(root));
}

std::vector<View*> accessibleElementsOfScope(View& scope)
{
    std::vector<View*> elements;
    if (!isShownOnScreen(scope)) return elements;
    // The scope's own ancestors are shown (checked above), so only its subtree matters.
    collect(scope, elements);
    return elements;
}

std::vector<View*> accessibleElementsInside(View& container)
{
    std::vector<View*> elements;
    for (std::size_t index = 0; index < container.subviews().size(); ++index) {
        auto child = container.subviews()[index];
        collect(*child, elements);
    }
    return elements;
}

bool isShownOnScreen(const View& view)
{
    for (const View* at = &view; at; at = at->superview()) {
        if (!isShownItself(*at)) return false;
    }
    return true;
}

bool isReachable(const View& view)
{
    if (!isShownOnScreen(view)) return false;
    for (const View* at = &view; at; at = at->superview()) {
        if (!at->userInteractionEnabled) return false;
    }
    const View* top = &view;
    while (top->superview()) top = top->superview();
    return view.isDescendant(accessibilityScope(const_cast<View&>(*top)));
}

}
