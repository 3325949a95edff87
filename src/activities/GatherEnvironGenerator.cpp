/*
 * Fills a gathering grid by way of the base class's list: a block of kinds goes in first, then
 * bare ground replaces some of it, then everything is shuffled. The kinds come from a table keyed
 * by environment, or from the player's position for the limited grid. Ground comes from the shared
 * player's location in both cases, even when another environment is passed in. In The Infinite,
 * ground and shrubs both depend on the first plain land found in the map layout.
 */
#include "activities/GatherEnvironGenerator.hpp"

#include "core/RandomInt.hpp"
#include "state/Player.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <array>
#include <optional>

namespace tarnix {
namespace {

using G = GatherHuntEnvironType;
using M = MapEnvironType;

// Column order sets the share: about half, three tenths and a fifth. Naming a kind twice adds its
// shares together, so a lake is about 80% shallows and 20% shrub, and a desert forest about half
// cacti and half desert shrub. An environment without a row yields an empty grid.
constexpr std::array<ThreeShares, 22> gatheringShares{{
    {M::bridge, G::shallows, G::shallows, G::shrub},
    {M::lake, G::shallows, G::shallows, G::shrub},
    {M::desert, G::cacti, G::cacti, G::desertShrub},
    {M::desertForest, G::cacti, G::desertShrub, G::desertShrub},
    {M::desertMountain, G::rocks, G::rocks, G::desertShrub},
    {M::desertShrubbery, G::desertShrub, G::desertShrub, G::cacti},
    {M::forest, G::trees, G::trees, G::shrub},
    {M::grassland, G::shrub, G::trees, G::rocks},
    {M::lavaFlats, G::obsidianRocks, G::burntTrees, G::rocks},
    {M::lavaShrubbery, G::burntShrub, G::burntShrub, G::obsidianRocks},
    {M::lavaForest, G::burntTrees, G::burntTrees, G::obsidianRocks},
    {M::mountain, G::rocks, G::rocks, G::shrub},
    {M::videvazuzForest, G::glowingTrees, G::glowingTrees, G::upperRocks},
    {M::neverdoraland, G::upperRocks, G::glowingTrees, G::neverShrub},
    {M::videvazuzMountain, G::upperRocks, G::upperRocks, G::rocks},
    {M::videvazuzShrubbery, G::neverShrub, G::neverShrub, G::upperRocks},
    {M::shrubbery, G::shrub, G::shrub, G::trees},
    {M::snowField, G::snowyShrub, G::snowyTrees, G::rocks},
    {M::snowForest, G::snowyTrees, G::snowyTrees, G::snowyShrub},
    {M::snowMountain, G::rocks, G::rocks, G::snowyShrub},
    {M::snowShrubbery, G::snowyShrub, G::snowyShrub, G::snowyTrees},
    {M::volcano, G::obsidianRocks, G::obsidianRocks, G::rocks},
}};

// The Infinite's plain land: the first square of the five plain kinds, row by row.
std::optional<M> firstPlainLand(const PlayerLocation& location)
{
    // Callers replace an empty answer with videvazuzOcean, so a missing layout ends in the same
    // default branch as a map whose first plain land is that ocean.
    if (!location.infiniteLocation || !location.infiniteLocation->mapLayout) return std::nullopt;
    for (const auto& row : *location.infiniteLocation->mapLayout) {
        for (const auto& square : row) {
            // Squares may be absent from the layout; they are passed over and the search goes on.
            if (!square) continue;
            switch (square->mapEnvironType) {
            case M::desert:
            case M::grassland:
            case M::lavaFlats:
            case M::videvazuzOcean:
            case M::snowField: return square->mapEnvironType;
            default: break;
            }
        }
    }
    return std::nullopt;
}

}

GatherHuntEnvironType GatherEnvironGenerator::groundKind() const
{
    return groundOf(*Player::shared().location).kind;
}

GatherGround GatherEnvironGenerator::groundOf(const PlayerLocation& location)
{
    switch (location.currentThrone()) {
    case ThroneType::d:
    case ThroneType::g: return {G::snow, M::snowField};
    case ThroneType::e:
    case ThroneType::h: return {G::sand, M::desert};
    case ThroneType::i: return {G::gravel, M::lavaFlats};
    // This throne has no fixed ground, so it leaves the switch and the map decides below.
    case ThroneType::z: break;
    default: return {G::grass, M::grassland};
    }
    switch (firstPlainLand(location).value_or(M::videvazuzOcean)) {
    case M::desert: return {G::sand, M::desert};
    case M::grassland: return {G::grass, M::grassland};
    case M::lavaFlats: return {G::gravel, M::lavaFlats};
    case M::snowField: return {G::snow, M::snowField};
    default: return {G::neverField, M::neverdoraland};
    }
}

std::vector<GatherHuntEnvironType> GatherEnvironGenerator::tilesForEnviron(const MapEnviron& environ)
{
    // The grassland extra is put in before the ground is sprinkled, so that single shallows tile
    // may itself be turned into ground.
    fillFromShares(gatheringShares, environ.mapEnvironType, G::shallows);
    sprinkleGround();
    // Has to come last: the shares lie in blocks and sprinkleGround puts its tiles at the end.
    shuffle();
    // Returns a copy; the list also stays in the generator until the next fill empties it.
    return *environItemTypes;
}

GatherHuntEnvironType GatherEnvironGenerator::limitedShrubKind(const PlayerLocation& location)
{
    const auto r = location.rowIndex;
    const auto k = location.columnIndex;
    switch (location.mapType()) {
    case MapType::map1:
        // The order of the tests settles the shared borders. Row 30 at column 25 is caught by the
        // second test and gives shrub, while row 30 at column 40 falls through to desertShrub.
        // Columns 22 to 30 in rows up to 16 match no test and end at the last return as shrub.
        if (k <= 21) return r <= 30 ? G::shrub : G::desertShrub;
        if (k <= 31 && r >= 17 && r <= 30) return G::shrub;
        if (k >= 31 && r <= 16) return G::snowyShrub;
        if (r >= 30) return G::desertShrub;
        return G::shrub;
    case MapType::map2:
        if (r <= 20) return G::snowyShrub;
        if (r <= 33) return G::shrub;
        // Only rows from 34 on get here, where column 22 parts desert from burnt land.
        return k >= 22 ? G::desertShrub : G::burntShrub;
    case MapType::mapInfinite: break;
    }
    switch (firstPlainLand(location).value_or(M::videvazuzOcean)) {
    case M::desert: return G::desertShrub;
    case M::grassland: return G::shrub;
    case M::lavaFlats: return G::burntShrub;
    case M::snowField: return G::snowyShrub;
    default: return G::neverShrub;
    }
}

std::vector<GatherHuntEnvironType> GatherEnvironGenerator::limitedTiles()
{
    startList();
    appendKind(limitedShrubKind(*Player::shared().location), totalTilesCount);
    sprinkleGround();
    shuffle();
    return *environItemTypes;
}

void GatherEnvironGenerator::sprinkleGround()
{
    auto& tiles = list();
    // An empty list has no position to draw, and stopping here also leaves the random sequence
    // untouched.
    if (tiles.empty()) return;
    const auto total = totalTilesCount < 0 ? 0 : totalTilesCount;
    const auto centre = total / 10;
    const auto spread = total * 3 / 100;
    // For 100 tiles the centre is 10 and the spread 3, so 7 to 13 passes are made. For 25 tiles
    // the spread rounds down to 0 and there are 2 passes; below 10 tiles there are none.
    const auto passes = centre - spread + randomInt(2 * spread + 1);
    const auto ground = groundKind();
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        const auto index = randomInt(static_cast<std::int64_t>(tiles.size()));
        // Removing one tile and appending another keeps the list's length, so the range of the
        // draw is the same on every pass.
        tiles.erase(tiles.begin() + index);
        tiles.push_back(ground);
    }
}

}
