#pragma once
// The achievements a player can win. Each is reported to the game network every time it
// is won; the first win is also kept as a yes/no setting under the achievement's
// identifier (other parts of the game read those flags as game state) and gives an
// achievement crystal.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace kit { class ViewController; }

namespace tarnix {

enum class Achievement {
    installer, gorger, crafter, hunter, traveller, rider, homeOwner, pvper, trader, sailor,
    fisher, wizard, alchemist, bookWorm, homemaker, diceMaster, academic, clanLeader,
    bossKiller, bossesKiller, triBossKiller, quadBossKiller, quintetBossKiller,
    dragonslayer, dragonEliteSlayer, firstMapKiller, secondMapKiller,
    infiniteGrasslandKiller, infiniteSnowKiller, infiniteDesertKiller, infiniteLavaKiller,
    infiniteVidevazuzKiller, leveller25, leveller50, leveller100, leveller150, leveller250,
    leveller500,
};

// Posted on the first win of any achievement but the installer's.
inline constexpr const char* newAchievementNotificationKey = "newAchievementNotificationKey";

class AchievementsFacade {
public:
    explicit AchievementsFacade(kit::ViewController* parentViewController);

    // Reports the win; the first time only, also records it, gives a crystal, gives the
    // short vibration cue and tells the action page.
    void unlockAchievement(Achievement achievement);

    kit::ViewController* parentViewController = nullptr;   // the page that owns us
};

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
