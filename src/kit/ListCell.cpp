/*
 * Keeps a cell's content view, selection flag and named outlets, and works out how the cell
 * appears to a screen reader. A walk of its visible subviews looks for something operable, which
 * stops the cell from being one element, and its label is gathered from the elements inside it.
 * The owning list passes in the select callback through host(), and accessibilityActivate() runs
 * it later.
 */
#include "kit/ListCell.hpp"

#include "kit/AccessibilityWalker.hpp"
#include "kit/Control.hpp"
#include "kit/ReleasePool.hpp"

namespace kit {
namespace {

bool isInteractive(const View& view)
{
    constexpr auto operable = AccessibilityTraits::button | AccessibilityTraits::link |
                              AccessibilityTraits::adjustable | AccessibilityTraits::textEntry;
    return dynamic_cast<const Control*>(&view) || view.onTapGesture ||
           (view.accessibilityTraits() & operable) != AccessibilityTraits::none;
}

bool holdsInteractiveView(const View& view)
{
    // A skipped child takes its whole subtree with it, so a button inside a hidden view does not
    // count.
    for (const auto& child : view.subviews()) {
        if (child->hidden || child->alpha <= 0.01 || child->accessibilityElementsHidden) continue;
        if (isInteractive(*child) || holdsInteractiveView(*child)) return true;
    }
    return false;
}

}

ListCell::ListCell()
{
    content = addNew<View>();
}

void ListCell::setSelected(bool selected, bool)
{
    selectedFlag = selected;
}

void ListCell::setOutlet(const std::string& name, View* view)
{
    if (view) {
        outlets[name] = view->weak_from_this();
    } else {
        outlets.erase(name);
    }
}

View* ListCell::outlet(const std::string& name) const
{
    // A view destroyed since setOutlet() reads as nullptr, like an unknown name. The pointer
    // returned keeps nothing alive.
    auto found = outlets.find(name);
    if (found == outlets.end()) return nullptr;
    return found->second.lock().get();
}

bool ListCell::accessibilityActivate()
{
    if (onTapGesture) return View::accessibilityActivate();
    if (!selectFromPlayer) return false;
    // The callback may release this cell or replace selectFromPlayer, so both the cell and a copy
    // of the callback are held until it returns.
    ReleasePool pool;
    auto keep = weak_from_this().lock();
    auto select = selectFromPlayer;
    return select();
}

bool ListCell::defaultIsAccessibilityElement() const
{
    // A cell with nothing to say is no element: it would be an empty line to a player.
    return !holdsInteractiveView(*this) && !accessibilityLabel().empty();
}

std::string ListCell::defaultAccessibilityLabel() const
{
    std::string spoken;
    for (View* inner : accessibleElementsInside(const_cast<ListCell&>(*this))) {
        // Empty parts add no separator: label "Sound" with value "On" gives "Sound, On", with no
        // value just "Sound".
        for (const auto& part : {inner->accessibilityLabel(), inner->accessibilityValue()}) {
            if (part.empty()) continue;
            if (!spoken.empty()) spoken += ", ";
            spoken += part;
        }
    }
    return spoken;
}

AccessibilityTraits ListCell::stateAccessibilityTraits() const
{
    return selectedFlag ? AccessibilityTraits::selected : AccessibilityTraits::none;
}

void ListCell::host(std::string identifier, IndexPath path, std::function<bool()> select)
{
    reuseId = std::move(identifier);
    place = path;
    selectFromPlayer = std::move(select);
}

}
