#pragma once
// The grounds a square offers for hunting and gathering: what the gathering page's tiles
// show and where a hunt takes place. The case names are the stored form.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class GatherHuntEnvironType {
    rocks,
    grass,
    shrub,
    trees,
    streams,
    shallows,
    bridges,
    snow,
    snowyShrub,
    snowyTrees,
    sand,
    desertShrub,
    cacti,
    gravel,
    burntShrub,
    burntTrees,
    obsidianRocks,
    neverField,
    neverShrub,
    glowingTrees,
    upperRocks,
};

}

template <>
struct kit::EnumTraits<tarnix::GatherHuntEnvironType> {
    using G = tarnix::GatherHuntEnvironType;
    static constexpr std::array<std::pair<G, std::string_view>, 21> table{{
        {G::rocks, "rocks"},
        {G::grass, "grass"},
        {G::shrub, "shrub"},
        {G::trees, "trees"},
        {G::streams, "streams"},
        {G::shallows, "shallows"},
        {G::bridges, "bridges"},
        {G::snow, "snow"},
        {G::snowyShrub, "snowyShrub"},
        {G::snowyTrees, "snowyTrees"},
        {G::sand, "sand"},
        {G::desertShrub, "desertShrub"},
        {G::cacti, "cacti"},
        {G::gravel, "gravel"},
        {G::burntShrub, "burntShrub"},
        {G::burntTrees, "burntTrees"},
        {G::obsidianRocks, "obsidianRocks"},
        {G::neverField, "neverField"},
        {G::neverShrub, "neverShrub"},
        {G::glowingTrees, "glowingTrees"},
        {G::upperRocks, "upperRocks"},
    }};
};
