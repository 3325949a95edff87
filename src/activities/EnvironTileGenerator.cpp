/*
 * Builds a list of tile kinds in steps that all work on one optional list: start it, append runs
 * of kinds, swap single tiles, then shuffle. The appending steps add to whatever is there, so a
 * fresh grid has to begin with startList. Tiles lie in blocks by kind until shuffle is called.
 */
#include "activities/EnvironTileGenerator.hpp"

#include "core/RandomInt.hpp"

#include <cstddef>
#include <utility>

namespace tarnix {

EnvironTileGenerator::EnvironTileGenerator(std::int64_t totalTilesCount)
    : totalTilesCount(totalTilesCount)
{
}

void EnvironTileGenerator::splitThreeWays(GatherHuntEnvironType first, GatherHuntEnvironType second,
                                          GatherHuntEnvironType third)
{
    const auto total = totalTilesCount < 0 ? 0 : totalTilesCount;
    // Whole-number shares give the same counts as the fractions for every grid size.
    const auto jitter = total * 5 / 100;
    // With 100 tiles the jitter is 5 and each offset runs from -5 to 5, giving 45 to 55 of the
    // first kind and 25 to 35 of the second. Below 20 tiles the jitter is 0, so 10 tiles split 5,
    // 3 and 2.
    const auto firstOffset = randomInt(2 * jitter + 1) - jitter;
    const auto secondOffset = randomInt(2 * jitter + 1) - jitter;
    const auto firstCount = total / 2 + firstOffset;
    const auto secondCount = total * 3 / 10 + secondOffset;
    appendKind(first, firstCount);
    appendKind(second, secondCount);
    // Taking the remainder keeps the sum at exactly total, whatever rounding and offsets did.
    appendKind(third, total - firstCount - secondCount);
}

void EnvironTileGenerator::appendKind(GatherHuntEnvironType kind, std::int64_t count)
{
    auto& tiles = list();
    for (std::int64_t i = 0; i < count; ++i) tiles.push_back(kind);
}

void EnvironTileGenerator::replaceRandomTile(GatherHuntEnvironType kind)
{
    auto& tiles = list();
    if (tiles.empty()) return;
    const auto index = randomInt(static_cast<std::int64_t>(tiles.size()));
    tiles.erase(tiles.begin() + index);
    tiles.push_back(kind);
}

void EnvironTileGenerator::shuffle()
{
    auto& tiles = list();
    for (auto i = tiles.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(i)));
        std::swap(tiles[i - 1], tiles[j]);
    }
}

void EnvironTileGenerator::startList()
{
    environItemTypes.emplace();
}

void EnvironTileGenerator::fillFromShares(std::span<const ThreeShares> table, MapEnvironType environ,
                                          GatherHuntEnvironType grasslandExtra)
{
    startList();
    for (const auto& shares : table) {
        if (shares.environ != environ) continue;
        splitThreeWays(shares.first, shares.second, shares.third);
        // The environment is tested first, so other environments use up no draw here and a seeded
        // sequence stays in step.
        if (environ == MapEnvironType::grassland && randomInt(5) == 0) replaceRandomTile(grasslandExtra);
        return;
    }
}

std::vector<GatherHuntEnvironType>& EnvironTileGenerator::list()
{
    // Lets the appending steps work before startList was called, or after the public list was
    // reset.
    if (!environItemTypes) environItemTypes.emplace();
    return *environItemTypes;
}

}
