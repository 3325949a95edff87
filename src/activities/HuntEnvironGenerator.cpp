/*
 * Picks the places of a hunting ground from a table with one row per map environment and three
 * kinds in a row. Naming a kind twice gives it two of the three shares, so a forest leans to trees
 * over shrub, while grassland names three different kinds. The row is looked up and the list
 * filled by the base class, then shuffled and returned.
 */
#include "activities/HuntEnvironGenerator.hpp"

#include "world/MapEnviron.hpp"

#include <array>

namespace tarnix {
namespace {

using G = GatherHuntEnvironType;
using M = MapEnvironType;

// Unlike the gathering grid: bridges on a bridge, and one kind alone on the shrubberies.
constexpr std::array<ThreeShares, 22> huntingShares{{
    {M::bridge, G::bridges, G::bridges, G::shallows},
    {M::desert, G::cacti, G::cacti, G::desertShrub},
    {M::desertForest, G::cacti, G::desertShrub, G::desertShrub},
    {M::desertMountain, G::rocks, G::rocks, G::desertShrub},
    {M::desertShrubbery, G::desertShrub, G::desertShrub, G::desertShrub},
    {M::forest, G::trees, G::trees, G::shrub},
    {M::grassland, G::shrub, G::trees, G::rocks},
    {M::lake, G::shallows, G::shallows, G::shrub},
    {M::lavaFlats, G::burntShrub, G::burntTrees, G::obsidianRocks},
    {M::lavaShrubbery, G::burntShrub, G::burntShrub, G::obsidianRocks},
    {M::lavaForest, G::burntTrees, G::burntTrees, G::obsidianRocks},
    {M::mountain, G::rocks, G::rocks, G::shrub},
    {M::videvazuzForest, G::glowingTrees, G::glowingTrees, G::upperRocks},
    {M::neverdoraland, G::neverShrub, G::glowingTrees, G::upperRocks},
    {M::videvazuzMountain, G::upperRocks, G::upperRocks, G::rocks},
    {M::videvazuzShrubbery, G::neverShrub, G::neverShrub, G::upperRocks},
    {M::shrubbery, G::shrub, G::shrub, G::shrub},
    {M::snowField, G::snowyShrub, G::snowyTrees, G::rocks},
    {M::snowForest, G::snowyTrees, G::snowyTrees, G::snowyShrub},
    {M::snowMountain, G::rocks, G::rocks, G::snowyShrub},
    {M::snowShrubbery, G::snowyShrub, G::snowyShrub, G::snowyShrub},
    {M::volcano, G::obsidianRocks, G::obsidianRocks, G::rocks},
}};

}

std::vector<GatherHuntEnvironType> HuntEnvironGenerator::environsForEnviron(const MapEnviron& environ)
{
    // The base class keeps the list between calls, so it has to be filled for this square before
    // it is shuffled and read.
    fillFromShares(huntingShares, environ.mapEnvironType, G::streams);
    shuffle();
    // Returned by value: the caller's list stays as it is when a later call refills this one.
    return *environItemTypes;
}

}
