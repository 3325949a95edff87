#pragma once
#include <cstdint>

namespace tarnix {

// Game-wide rules that depend on what the player owns.
class GameConfig {
public:
    GameConfig() = delete;

    // The stamina an action really costs, given the (negative) change it would cause: 0.4
    // of it with the "staminaBonusB" magic item, 0.6 with "staminaBonus", else 0.8,
    // worked in single precision and rounded toward minus infinity, so that the charge is
    // never less than that fraction.
    static std::int64_t staminaCost(std::int64_t staminaImpact);
};

}
