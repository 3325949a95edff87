#pragma once
// What stands on a square. The raw value (the case name) is the stored and compared form.
#include "kit/EnumTable.hpp"

#include <optional>
#include <string>

namespace tarnix {

enum class MapEnvironType {
    atlantis, bridge, castle, desert, desertForest, desertMountain, desertShrubbery,
    dragonHive, farm, forest, grassland, home, lake, lava, lavaFlats, lavaShrubbery,
    lavaForest, membersArea, mountain, videvazuzForest, neverdoraland, videvazuzMountain,
    videvazuzOcean, videvazuzShrubbery, ocean, portal, seaport, shrine, shrubbery,
    snowField, snowForest, snowMountain, snowShrubbery, university, village, volcano, none,
};

// The name every page shows for the environment; empty for none. "Lava Flat" is singular
// although the case is lavaFlats.
std::string displayName(MapEnvironType type);

// The environment a letter of the hand-made realm layouts stands for; absent for any other
// character. Letters are case-sensitive: "M" is a mountain, "m" lava.
std::optional<MapEnvironType> environmentForLetter(char letter);

}

template <>
struct kit::EnumTraits<tarnix::MapEnvironType> {
    static constexpr std::array<std::pair<tarnix::MapEnvironType, std::string_view>, 37> table{{
        {tarnix::MapEnvironType::atlantis, "atlantis"},
        {tarnix::MapEnvironType::bridge, "bridge"},
        {tarnix::MapEnvironType::castle, "castle"},
        {tarnix::MapEnvironType::desert, "desert"},
        {tarnix::MapEnvironType::desertForest, "desertForest"},
        {tarnix::MapEnvironType::desertMountain, "desertMountain"},
        {tarnix::MapEnvironType::desertShrubbery, "desertShrubbery"},
        {tarnix::MapEnvironType::dragonHive, "dragonHive"},
        {tarnix::MapEnvironType::farm, "farm"},
        {tarnix::MapEnvironType::forest, "forest"},
        {tarnix::MapEnvironType::grassland, "grassland"},
        {tarnix::MapEnvironType::home, "home"},
        {tarnix::MapEnvironType::lake, "lake"},
        {tarnix::MapEnvironType::lava, "lava"},
        {tarnix::MapEnvironType::lavaFlats, "lavaFlats"},
        {tarnix::MapEnvironType::lavaShrubbery, "lavaShrubbery"},
        {tarnix::MapEnvironType::lavaForest, "lavaForest"},
        {tarnix::MapEnvironType::membersArea, "membersArea"},
        {tarnix::MapEnvironType::mountain, "mountain"},
        {tarnix::MapEnvironType::videvazuzForest, "videvazuzForest"},
        {tarnix::MapEnvironType::neverdoraland, "neverdoraland"},
        {tarnix::MapEnvironType::videvazuzMountain, "videvazuzMountain"},
        {tarnix::MapEnvironType::videvazuzOcean, "videvazuzOcean"},
        {tarnix::MapEnvironType::videvazuzShrubbery, "videvazuzShrubbery"},
        {tarnix::MapEnvironType::ocean, "ocean"},
        {tarnix::MapEnvironType::portal, "portal"},
        {tarnix::MapEnvironType::seaport, "seaport"},
        {tarnix::MapEnvironType::shrine, "shrine"},
        {tarnix::MapEnvironType::shrubbery, "shrubbery"},
        {tarnix::MapEnvironType::snowField, "snowField"},
        {tarnix::MapEnvironType::snowForest, "snowForest"},
        {tarnix::MapEnvironType::snowMountain, "snowMountain"},
        {tarnix::MapEnvironType::snowShrubbery, "snowShrubbery"},
        {tarnix::MapEnvironType::university, "university"},
        {tarnix::MapEnvironType::village, "village"},
        {tarnix::MapEnvironType::volcano, "volcano"},
        {tarnix::MapEnvironType::none, "none"},
    }};
};
