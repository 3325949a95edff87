/*
 * Styles the navigation bar of the overflow list in one call, through a reference to the bar
 * itself.
 */
#include "hub/NavigationBarFormatter.hpp"

#include "kit/TabBarController.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

namespace tarnix {

void NavigationBarFormatter::formatMoreNavigationBar(kit::TabBarController& tabBarController)
{
    auto& bar = tabBarController.moreNavigationBar();
    bar.titleTextAttributes.color = ColorConfig::white();
    bar.titleTextAttributes.font = FontConfig::titleFont();
    bar.tintColor = kit::Color::white();
    bar.isTranslucent = true;
    bar.barTintColor = themeColor();
    // No value means no tab may be rearranged, unlike leaving the setting untouched.
    tabBarController.setCustomizableViewControllers(std::nullopt);
}

}
