#include "ui/ThemeConfig.hpp"

#include "ui/ColorConfig.hpp"
#include "ui/PlayerLook.hpp"

namespace tarnix {
namespace {

enum class Realm { first, second, generated };

// A realm index the game never stores reads as the first realm.
Realm realmOf(std::optional<std::int64_t> mapIndex)
{
    switch (mapIndex.value_or(PlayerLook::mapIndex())) {
    case 1: return Realm::second;
    case 2: return Realm::generated;
    default: return Realm::first;
    }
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

kit::Color ThemeConfig::textColor(std::optional<std::int64_t> mapIndex)
{
    return realmOf(mapIndex) == Realm::first ? ColorConfig::black() : ColorConfig::white();
}

kit::Color ThemeConfig::headingBackgroundColor(std::optional<std::int64_t> mapIndex)
{
    switch (realmOf(mapIndex)) {
    case Realm::first: return sand();
    case Realm::second: return bark();
    case Realm::generated: break;
    }
    return themeColor();
}

kit::Color ThemeConfig::parchmentTintColor(std::optional<std::int64_t> mapIndex)
{
    switch (realmOf(mapIndex)) {
    case Realm::first: return ColorConfig::white();   // the parchment keeps its own colours
    case Realm::second: return bark();
    case Realm::generated: break;
    }
    return themeColor();
}

}
