/*
 * Keeps the tabs' stacks, badges and titles in order and lets other code jump to a tab. Most
 * methods go through stackOf, which turns a tab position into a navigation stack or null, so a
 * missing tab or one without a stack is passed over. viewDidLoad has to run before the two
 * delegate methods can be called.
 */
#include "hub/CustomTabBarViewController.hpp"

#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {
namespace {

// Null both for an index past the end and for a tab that is not a navigation stack.
kit::NavigationController* stackOf(const std::vector<std::shared_ptr<kit::ViewController>>& tabs, std::size_t index)
{
    return index < tabs.size() ? dynamic_cast<kit::NavigationController*>(tabs[index].get()) : nullptr;
}

}

void CustomTabBarViewController::viewDidLoad()
{
    delegate = this;
}

bool CustomTabBarViewController::shouldSelect(kit::TabBarController& tabs, kit::ViewController& tab)
{
    return tabs.selectedViewController() != &tab;
}

void CustomTabBarViewController::didSelect(kit::TabBarController&, kit::ViewController& tab)
{
    tab.tabBarItem().setBadgeValue(std::nullopt);
}

bool CustomTabBarViewController::isFirstTabAtRoot() const
{
    if (viewControllers().empty()) return true;
    const auto* stack = stackOf(viewControllers(), 0);
    // A first tab without a stack counts as being at its root.
    return !stack || stack->viewControllers().size() == 1;
}

int CustomTabBarViewController::tabIndex(TabBarViews view) const
{
    const auto& tabs = viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const auto* stack = stackOf(tabs, index);
        if (stack && !stack->viewControllers().empty() && isPageOf(*stack->viewControllers().front(), view)) {
            return static_cast<int>(index);
        }
    }
    // The same answer as for a match on the first tab, so a caller cannot tell the two apart.
    return 0;
}

void CustomTabBarViewController::setCampTabTitle(const std::string& title)
{
    auto* camp = stackOf(viewControllers(), campTabIndex);
    if (!camp || camp->viewControllers().empty()) return;
    camp->viewControllers().front()->setTitle(title);
}

void CustomTabBarViewController::openCampTab(TabBarViews view)
{
    setSelectedIndex(tabIndex(TabBarViews::more));
    if (view != TabBarViews::stats) return;
    auto* camp = stackOf(viewControllers(), campTabIndex);
    if (!camp) return;
    // Popped without animation before the push, so stats lands directly on the Camp menu and
    // repeated calls do not pile up stats pages.
    camp->popToRootViewController(false);
    camp->pushViewController(kit::Storyboard("More").instantiate("StatsViewController"), true);
}

}
