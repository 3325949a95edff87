/*
 * Declares the biomes, the set of environments that biomeEnvirons returns for one, and the table
 * that pairs each biome with its text name.
 */
#pragma once
// The climates a generated realm can have; each fixes the five environments of its map.
#include "kit/EnumTable.hpp"
#include "world/MapEnvironType.hpp"

namespace tarnix {

enum class BiomeType { grasslands, snow, desert, lava, videvazuz };

// biomeEnvirons fills this by position, and all the fields have one type, so reordering them would
// swap environments without a compile error.
struct BiomeEnvirons {
    MapEnvironType water;
    MapEnvironType baseLand;
    MapEnvironType shrubbery;
    MapEnvironType forest;
    MapEnvironType mountain;
};

BiomeEnvirons biomeEnvirons(BiomeType biome);

}

template <>
struct kit::EnumTraits<tarnix::BiomeType> {
    // The size is written out, so a new biome needs a larger count and a row here, besides its
    // case in biomeEnvirons.
    static constexpr std::array<std::pair<tarnix::BiomeType, std::string_view>, 5> table{{
        {tarnix::BiomeType::grasslands, "grasslands"},
        {tarnix::BiomeType::snow, "snow"},
        {tarnix::BiomeType::desert, "desert"},
        {tarnix::BiomeType::lava, "lava"},
        {tarnix::BiomeType::videvazuz, "videvazuz"},
    }};
};
