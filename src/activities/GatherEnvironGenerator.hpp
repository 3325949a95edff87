#pragma once
// The tiles of a gathering grid: drawn from the square's environment in three shares, with
// a few tiles of bare ground sprinkled in, or, for a starving or new player, shrubs of the
// player's region. Bare ground is the kind every gathered tile turns into.
#include "activities/EnvironTileGenerator.hpp"
#include "world/MapEnvironType.hpp"

#include <vector>

namespace tarnix {

class MapEnviron;
class PlayerLocation;

// Bare ground with nothing to gather, and the environment whose picture shows it.
struct GatherGround {
    GatherHuntEnvironType kind = GatherHuntEnvironType::grass;
    MapEnvironType environment = MapEnvironType::grassland;
};

class GatherEnvironGenerator final : public EnvironTileGenerator {
public:
    using EnvironTileGenerator::EnvironTileGenerator;

    // The ground of the shared player's square.
    GatherHuntEnvironType groundKind() const;
    // By the kingdom; in The Infinite by the first of its five plain lands that the map holds.
    static GatherGround groundOf(const PlayerLocation& location);

    // totalTilesCount kinds in random order; empty for a square with nothing to gather.
    std::vector<GatherHuntEnvironType> tilesForEnviron(const MapEnviron& environ);
    // totalTilesCount shrubs of the shared player's region, with ground sprinkled in.
    std::vector<GatherHuntEnvironType> limitedTiles();
    static GatherHuntEnvironType limitedShrubKind(const PlayerLocation& location);

    // A tenth of the tiles, give or take three hundredths, turn into ground; each pass
    // takes a tile at random, so a pass may take a tile an earlier pass made ground.
    void sprinkleGround();
};

}
