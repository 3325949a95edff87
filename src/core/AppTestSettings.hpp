#pragma once
// The developer's four switches for trying the game out. They live in the settings store,
// are switched by the developer menu and are read afresh by each rule when it applies, so
// a switch takes effect at its next use. A key never set reads as off.
#include <string_view>

namespace tarnix {

class AppTestSettings {
public:
    AppTestSettings() = delete;

    static constexpr std::string_view isEventForcedKey = "isEventForcedKey";
    static constexpr std::string_view isStatsInvincibleOnKey = "isStatsInvincibleOnKey";
    static constexpr std::string_view isStatsStrongManOnKey = "isStatsStrongManOnKey";
    static constexpr std::string_view isPlayerGatherRatesX10Key = "isPlayerGatherRatesX10Key";

    // The current or next event ends tomorrow at noon, so that it is active now.
    static bool isEventForced();
    // Health changes are ignored.
    static bool isStatsInvincibleOn();
    // Melee and ranged attack values count ten times.
    static bool isStatsStrongManOn();
    // Defeated enemies drop ten times the loot.
    static bool isPlayerGatherRatesX10();
};

}
