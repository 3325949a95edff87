#pragma once
// The places the hunting-ground page offers on a square: drawn from the square's
// environment in three shares, with no bare ground.
#include "activities/EnvironTileGenerator.hpp"

#include <vector>

namespace tarnix {

class MapEnviron;

class HuntEnvironGenerator final : public EnvironTileGenerator {
public:
    using EnvironTileGenerator::EnvironTileGenerator;

    // totalTilesCount places in random order; empty for a square with no hunting.
    std::vector<GatherHuntEnvironType> environsForEnviron(const MapEnviron& environ);

    static constexpr std::int64_t placesCount = 9;   // what the hunting-ground page asks for
};

}
