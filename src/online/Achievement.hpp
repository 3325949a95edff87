#pragma once
// The game's achievements. The case name is the game network's identifier and also the
// settings key of a yes/no flag that records the first win, which other parts of the game
// read as game state (bosses killed, levels reached).
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

enum class Achievement {
    installer, gorger, crafter, hunter, traveller, rider, homeOwner, pvper, trader, sailor,
    fisher, wizard, alchemist, bookWorm, homemaker, diceMaster, academic, clanLeader,
    bossKiller, bossesKiller, triBossKiller, quadBossKiller, quintetBossKiller, dragonslayer,
    dragonEliteSlayer, firstMapKiller, secondMapKiller, infiniteGrasslandKiller,
    infiniteSnowKiller, infiniteDesertKiller, infiniteLavaKiller, infiniteVidevazuzKiller,
    leveller25, leveller50, leveller100, leveller150, leveller250, leveller500,
};

inline constexpr std::int64_t numberOfAchievements = 38;

// The achievement's short name ("Fisher"), as players read it on the game network's pages.
std::string achievementTitle(Achievement achievement);
// What the achievement's pop-up says the player did ("You caught a Fish!").
std::string achievementText(Achievement achievement);
// The picture of the achievement's pop-up; the level achievements show the player's helmet
// as it is now.
std::string achievementImageName(Achievement achievement);

}

template <>
struct kit::EnumTraits<tarnix::Achievement> {
    using A = tarnix::Achievement;
    static constexpr std::array<std::pair<A, std::string_view>, 38> table{{
        {A::installer, "installer"}, {A::gorger, "gorger"}, {A::crafter, "crafter"}, {A::hunter, "hunter"},
        {A::traveller, "traveller"}, {A::rider, "rider"}, {A::homeOwner, "homeOwner"}, {A::pvper, "pvper"},
        {A::trader, "trader"}, {A::sailor, "sailor"}, {A::fisher, "fisher"}, {A::wizard, "wizard"},
        {A::alchemist, "alchemist"}, {A::bookWorm, "bookWorm"}, {A::homemaker, "homemaker"},
        {A::diceMaster, "diceMaster"}, {A::academic, "academic"}, {A::clanLeader, "clanLeader"},
        {A::bossKiller, "bossKiller"}, {A::bossesKiller, "bossesKiller"}, {A::triBossKiller, "triBossKiller"},
        {A::quadBossKiller, "quadBossKiller"}, {A::quintetBossKiller, "quintetBossKiller"},
        {A::dragonslayer, "dragonslayer"}, {A::dragonEliteSlayer, "dragonEliteSlayer"},
        {A::firstMapKiller, "firstMapKiller"}, {A::secondMapKiller, "secondMapKiller"},
        {A::infiniteGrasslandKiller, "infiniteGrasslandKiller"}, {A::infiniteSnowKiller, "infiniteSnowKiller"},
        {A::infiniteDesertKiller, "infiniteDesertKiller"}, {A::infiniteLavaKiller, "infiniteLavaKiller"},
        {A::infiniteVidevazuzKiller, "infiniteVidevazuzKiller"}, {A::leveller25, "leveller25"},
        {A::leveller50, "leveller50"}, {A::leveller100, "leveller100"}, {A::leveller150, "leveller150"},
        {A::leveller250, "leveller250"}, {A::leveller500, "leveller500"},
    }};
};
