#pragma once
// What the gathering grid and the hunting-ground page share when they fill a square with
// tile kinds: a list of a wanted length, built from three shares of kinds, with single
// tiles swapped for others. Every draw goes through randomInt, so a seeded or scripted
// source gives the same tiles again.
#include "world/GatherHuntEnvironType.hpp"
#include "world/MapEnvironType.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnix {

// The three kinds a square's tiles are drawn from, in the order of their shares.
struct ThreeShares {
    MapEnvironType environ;
    GatherHuntEnvironType first;
    GatherHuntEnvironType second;
    GatherHuntEnvironType third;
};

class EnvironTileGenerator {
public:
    explicit EnvironTileGenerator(std::int64_t totalTilesCount);
    virtual ~EnvironTileGenerator() = default;

    // About half, three tenths and the rest of the tiles: two offsets of up to a twentieth
    // of the tiles either way are drawn, the first share's before the second's.
    void splitThreeWays(GatherHuntEnvironType first, GatherHuntEnvironType second, GatherHuntEnvironType third);
    // Appends count copies; a count below 1 appends nothing.
    void appendKind(GatherHuntEnvironType kind, std::int64_t count);
    // Removes the tile at a random position and appends the kind at the end; an empty list
    // stays empty.
    void replaceRandomTile(GatherHuntEnvironType kind);
    // Every order equally likely, from the last position down.
    void shuffle();

    std::optional<std::vector<GatherHuntEnvironType>> environItemTypes;   // the list being built
    std::int64_t totalTilesCount = 0;                                      // the number of kinds wanted

protected:
    // Empties the list, leaving it present.
    void startList();
    std::vector<GatherHuntEnvironType>& list();
    // Empties the list and splits it by the environment's row of the table (nothing for an
    // environment the table lacks); on grassland, one time in five, a random tile then
    // becomes grasslandExtra.
    void fillFromShares(std::span<const ThreeShares> table, MapEnvironType environ,
                        GatherHuntEnvironType grasslandExtra);
};

}
