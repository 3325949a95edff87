/*
 * Turns a biome into its five environments, listed in the field order of BiomeEnvirons: water,
 * base land, shrubbery, forest, mountain.
 */
#include "world/BiomeType.hpp"

namespace tarnix {

BiomeEnvirons biomeEnvirons(BiomeType biome)
{
    using E = MapEnvironType;
    switch (biome) {
    // The first four biomes share the plain ocean; only videvazuz has water of its own.
    case BiomeType::grasslands: return {E::ocean, E::grassland, E::shrubbery, E::forest, E::mountain};
    case BiomeType::snow: return {E::ocean, E::snowField, E::snowShrubbery, E::snowForest, E::snowMountain};
    case BiomeType::desert:
        return {E::ocean, E::desert, E::desertShrubbery, E::desertForest, E::desertMountain};
    case BiomeType::lava: return {E::ocean, E::lavaFlats, E::lavaShrubbery, E::lavaForest, E::volcano};
    case BiomeType::videvazuz:
        return {E::videvazuzOcean, E::neverdoraland, E::videvazuzShrubbery, E::videvazuzForest,
                E::videvazuzMountain};
    }
    // Reached only with a value outside the enum, which gets the same set as grasslands.
    return {E::ocean, E::grassland, E::shrubbery, E::forest, E::mountain};
}

}
