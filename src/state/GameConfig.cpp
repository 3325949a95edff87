/*
 * Scales a stamina change by the strongest bonus item the shared player owns; with both,
 * "staminaBonusB" wins because it is asked first.
 */
#include "state/GameConfig.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"

#include <cmath>

namespace tarnix {
std::int64_t GameConfig::staminaCost(std::int64_t staminaImpact)
{
    float factor = 0.8f;
    if (Player::shared().inventory->ownsItem("staminaBonusB")) {
        factor = 0.4f;
    } else if (Player::shared().inventory->ownsItem("staminaBonus")) {
        factor = 0.6f;
    }
    // Without a bonus, -7 becomes about -5.6 and then -6; cutting off the fraction would charge
    // just 5.
    const float cost = std::floor(factor * static_cast<float>(staminaImpact));
    return truncatedTowardZero(static_cast<double>(cost));
}

}
