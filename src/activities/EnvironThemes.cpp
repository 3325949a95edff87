/*
 * Answers which picture stands for a tile kind through one switch: the kind's own raw value,
 * another fixed name, or nothing. It keeps no state and draws nothing at random.
 */
#include "activities/EnvironThemes.hpp"

#include "kit/EnumTable.hpp"

namespace tarnix {

std::optional<std::string> EnvironThemes::themeImageName(GatherHuntEnvironType kind)
{
    using G = GatherHuntEnvironType;
    switch (kind) {
    case G::rocks:
    case G::streams:
    case G::shallows:
    case G::obsidianRocks:
    // Here the enum's raw value doubles as the picture name, so renaming one of these kinds also
    // changes the picture asked for.
    case G::upperRocks: return std::string(kit::rawValue(kind));
    case G::shrub: return "shrubbery";
    case G::trees: return "forest";
    case G::bridges: return "bridge";
    case G::snowyShrub: return "snowShrubbery";
    case G::snowyTrees: return "snowForest";
    case G::desertShrub: return "desertShrubbery";
    case G::cacti: return "desertForest";
    case G::burntShrub: return "lavaShrubbery";
    case G::burntTrees: return "lavaForest";
    case G::neverShrub: return "videvazuzShrubbery";
    case G::glowingTrees: return "videvazuzForest";
    case G::grass:
    case G::snow:
    case G::sand:
    case G::gravel:
    case G::neverField: return std::nullopt;
    }
    return std::nullopt;
}

}
