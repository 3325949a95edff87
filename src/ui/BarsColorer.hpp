#pragma once
#include "kit/Color.hpp"

#include <memory>
#include <optional>

namespace kit {
class TabBarController;
class View;
}

namespace tarnix {

// The height of the action page's event banner.
inline constexpr double eventBannerHeight = 30;

// Colours the tab bar, every navigation bar, the status-bar strip and the window's
// background. Made on the spot by each caller.
class BarsColorer {
public:
    explicit BarsColorer(kit::TabBarController* tabBarController) : tabBarController(tabBarController) {}

    // Danger (starving, thirsty, fighting, knocked out) turns the navigation bars red, no
    // danger green, and none gives the theme colour; the tab bar always takes the theme colour.
    void colourBars(std::optional<bool> isDanger) const;
    void colourNavigationBars(kit::Color color) const;

    kit::TabBarController* tabBarController = nullptr;   // the application's; not owned
};

// The strip behind the status bar: made in the key window the first time, found again by
// its tag afterwards.
std::shared_ptr<kit::View> statusBarView();

}
