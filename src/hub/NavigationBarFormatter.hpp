#pragma once
// The looks of the tab bar's own overflow list: its navigation bar in the game's title
// font and theme colour, and no rearranging of the tabs.
namespace kit { class TabBarController; }

namespace tarnix {

class NavigationBarFormatter {
public:
    NavigationBarFormatter() = delete;
    static void formatMoreNavigationBar(kit::TabBarController& tabBarController);
};

}
