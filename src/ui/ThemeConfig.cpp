/*
 * Maps a realm to its text, heading and parchment colours. Two realms have fixed colours, while
 * mapInfinite leaves the switch and gets its heading and parchment colours from themeColorFor,
 * which also follows day and night.
 */
#include "ui/ThemeConfig.hpp"

#include "ui/ColorConfig.hpp"
#include "ui/ThemeColor.hpp"

namespace tarnix {
namespace {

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

kit::Color ThemeConfig::textColor(MapType realm)
{
    return realm == MapType::map1 ? ColorConfig::black() : ColorConfig::white();
}

// The banner colour counts only for mapInfinite; map1 and map2 ignore it.
kit::Color ThemeConfig::headingBackgroundColor(MapType realm, const kit::Color& bannerColor)
{
    switch (realm) {
    case MapType::map1: return sand();
    case MapType::map2: return bark();
    // Breaking out rather than returning gives the function a result after the switch for a value
    // outside the enum as well.
    case MapType::mapInfinite: break;
    }
    return themeColorFor(bannerColor);
}

kit::Color ThemeConfig::parchmentTintColor(MapType realm, const kit::Color& bannerColor)
{
    switch (realm) {
    case MapType::map1: return ColorConfig::white();   // the parchment keeps its own colours
    case MapType::map2: return bark();
    case MapType::mapInfinite: break;
    }
    return themeColorFor(bannerColor);
}

}
