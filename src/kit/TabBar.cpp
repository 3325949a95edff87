/*
 * Matches a row of buttons to a tab controller's pages by position. Buttons are added or removed
 * at the end until the counts agree, then each is filled again from its page, so a refresh is
 * needed after tabs, items or the selection change. The casts rely on the bar having no subviews
 * but buttons.
 */
#include "kit/TabBar.hpp"

#include "kit/NavigationController.hpp"
#include "kit/TabBarController.hpp"

namespace kit {
namespace {

// A tab is known by its item's title; a stack whose item has none shows its root page's.
std::optional<std::string> tabTitle(const ViewController& tab)
{
    if (tab.tabBarItem().title()) return tab.tabBarItem().title();
    if (auto* navigation = dynamic_cast<const NavigationController*>(&tab)) {
        if (!navigation->viewControllers().empty()) return navigation->viewControllers().front()->tabBarItem().title();
    }
    return std::nullopt;
}

}

void TabBar::refresh(TabBarController& tabs)
{
    const auto& pages = tabs.viewControllers();
    while (subviews().size() > pages.size()) subviews().back()->removeFromSuperview();
    while (subviews().size() < pages.size()) addNew<Button>();
    // Weak because the controller owns this bar and so its buttons: a shared pointer held in onTap
    // would keep all of them alive in a circle.
    auto weakTabs = tabs.weak_from_this();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        auto* button = static_cast<Button*>(subviews()[index].get());
        const auto& item = pages[index]->tabBarItem();
        const auto title = tabTitle(*pages[index]);
        button->setTitle(title);
        button->setImageName(item.imageName());
        // With no title the label falls back to the image name, then to "Tab".
        button->setAccessibilityLabel(title ? *title : item.imageName().value_or("Tab"));
        // Positions are read from one: index 0 of 5 pages gives "tab 1 of 5".
        std::string value = "tab " + std::to_string(index + 1) + " of " + std::to_string(pages.size());
        if (item.badgeValue() && !item.badgeValue()->empty()) value += ", badge " + *item.badgeValue();
        button->setAccessibilityValue(value);
        button->selected = static_cast<int>(index) == tabs.selectedIndex();
        button->onTap = [weakTabs, index] {
            if (auto owner = std::dynamic_pointer_cast<TabBarController>(weakTabs.lock())) {
                owner->tapTab(static_cast<int>(index));
            }
        };
    }
}

std::vector<Button*> TabBar::buttons() const
{
    std::vector<Button*> result;
    for (const auto& view : subviews()) result.push_back(static_cast<Button*>(view.get()));
    return result;
}

}
