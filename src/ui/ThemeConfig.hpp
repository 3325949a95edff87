#pragma once
#include "kit/Color.hpp"
#include "world/MapType.hpp"

namespace tarnix {

// Text, heading and parchment colours by realm. The generated realm takes the theme colour
// of the player's banner.
class ThemeConfig {
public:
    static kit::Color textColor(MapType realm);
    static kit::Color headingBackgroundColor(MapType realm, const kit::Color& bannerColor);
    static kit::Color parchmentTintColor(MapType realm, const kit::Color& bannerColor);
};

}
