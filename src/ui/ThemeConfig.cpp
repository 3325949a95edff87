#include "ui/ThemeConfig.hpp"

#include "state/Player.hpp"
#include "ui/ColorConfig.hpp"
#include "ui/ThemeColor.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

MapType realmOf(std::optional<MapType> mapType)
{
    return mapType.value_or(Player::shared().location->mapType());
}

// The colours are given in 256ths.
kit::Color sand()
{
    return kit::Color::rgba(218.0 / 256, 187.0 / 256, 145.0 / 256);
}

kit::Color bark()
{
    return kit::Color::rgba(142.0 / 256, 99.0 / 256, 59.0 / 256);
}

}

kit::Color ThemeConfig::textColor(std::optional<MapType> mapType)
{
    return realmOf(mapType) == MapType::map1 ? ColorConfig::black() : ColorConfig::white();
}

kit::Color ThemeConfig::headingBackgroundColor(std::optional<MapType> mapType)
{
    switch (realmOf(mapType)) {
    case MapType::map1: return sand();
    case MapType::map2: return bark();
    case MapType::mapInfinite: break;
    }
    return themeColor();
}

kit::Color ThemeConfig::parchmentTintColor(std::optional<MapType> mapType)
{
    switch (realmOf(mapType)) {
    case MapType::map1: return ColorConfig::white();   // the parchment keeps its own colours
    case MapType::map2: return bark();
    case MapType::mapInfinite: break;
    }
    return themeColor();
}

}
