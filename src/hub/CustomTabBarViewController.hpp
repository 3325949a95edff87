#pragma once
// The tab bar under which every page of the game lives: the action page, crafting, the
// inventory, the map and the Camp menu, each at the bottom of its own stack. Tabs are
// found by the page at the bottom of their stack, except the Camp tab, which is the fifth.
#include "core/TabBarViews.hpp"
#include "kit/TabBarController.hpp"

#include <string>

namespace tarnix {

class CustomTabBarViewController final : public kit::TabBarController, public kit::TabBarControllerDelegate {
public:
    // Makes itself its own delegate.
    void viewDidLoad() override;

    // Tapping the tab already shown does nothing, so its stack is kept.
    bool shouldSelect(kit::TabBarController& tabs, kit::ViewController& tab) override;
    // The badge goes once its tab is looked at.
    void didSelect(kit::TabBarController& tabs, kit::ViewController& tab) override;

    // True unless pages are open on top of the action page.
    bool isFirstTabAtRoot() const;
    // The first tab whose stack starts with the case's page; 0 when none does.
    int tabIndex(TabBarViews view) const;
    // Titles the first page of the Camp tab; nothing when there is no fifth tab.
    void setCampTabTitle(const std::string& title);
    // Shows the Camp tab; for stats, on the stats page over the Camp menu. Nothing is
    // pushed when there is no fifth tab.
    void openCampTab(TabBarViews view);

    static constexpr int campTabIndex = 4;
};

}
