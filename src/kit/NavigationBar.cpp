/*
 * Rebuilds the bar's subviews from the controller's stack on every refresh: the title first, then
 * the back button, then the top page's left and right items. The title label and back button are
 * created once and reused, so references to them outlive a refresh.
 */
#include "kit/NavigationBar.hpp"

#include "kit/NavigationController.hpp"

namespace kit {
namespace {

// What the back button says: the back title the page beneath set, else its title, else
// "Back". An empty back title shows only the arrow, which a screen reader calls "Back".
std::string backTitle(const ViewController& beneath)
{
    const auto& item = beneath.navigationItem();
    if (item.backButtonTitle()) return item.backButtonTitle()->empty() ? "Back" : *item.backButtonTitle();
    const auto& title = item.title() ? item.title() : beneath.title();
    return title && !title->empty() ? *title : "Back";
}

}

NavigationBar::NavigationBar()
    : title(std::make_shared<Label>()), back(std::make_shared<Button>("Back"))
{
    title->setAccessibilityTraits(AccessibilityTraits::header);
}

void NavigationBar::refresh(NavigationController* navigation)
{
    while (!subviews().empty()) subviews().back()->removeFromSuperview();
    if (!navigation || navigation->viewControllers().empty()) return;
    const auto& stack = navigation->viewControllers();
    ViewController& top = *stack.back();
    const auto& item = top.navigationItem();

    // The item's title wins over the page's own even when it is an empty string; only an unset one
    // falls through.
    const auto shownTitle = item.title() ? item.title() : top.title();
    title->setText(shownTitle.value_or(""));
    title->setAccessibilityLabel(item.titleAccessibilityLabel());
    title->hidden = title->text().empty() && !item.titleAccessibilityLabel();
    addSubview(title);

    // Left items take the back button's place: with two pages and one left item it stays hidden,
    // though its title is still updated.
    back->hidden = stack.size() < 2 || item.hidesBackButton() || !item.leftBarButtonItems().empty();
    if (stack.size() >= 2) back->setTitle(backTitle(*stack[stack.size() - 2]));
    // The controller owns the bar and so this button; a strong pointer here would be a cycle that
    // kept all three alive.
    back->onTap = [weak = navigation->weak_from_this()] {
        if (auto owner = std::dynamic_pointer_cast<NavigationController>(weak.lock())) owner->popViewController(true);
    };
    addSubview(back);

    for (const auto& barItem : item.leftBarButtonItems()) {
        if (barItem && barItem->view()) addSubview(barItem->view());
    }
    for (const auto& barItem : item.rightBarButtonItems()) {
        if (barItem && barItem->view()) addSubview(barItem->view());
    }
}

}
