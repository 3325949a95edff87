#pragma once
#include "kit/Color.hpp"
#include "world/MapType.hpp"

#include <optional>

namespace tarnix {

// Text, heading and parchment colours by realm; without a realm, the one the player is in.
class ThemeConfig {
public:
    static kit::Color textColor(std::optional<MapType> mapType = std::nullopt);
    static kit::Color headingBackgroundColor(std::optional<MapType> mapType = std::nullopt);
    static kit::Color parchmentTintColor(std::optional<MapType> mapType = std::nullopt);
};

}
