#include "combat/CriticalCalculator.hpp"

#include "combat/CombatPlayer.hpp"
#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/PlayerInventory.hpp"

namespace tarnix {
namespace {

constexpr std::int64_t freeCriticalOdds = 102;

EnchantmentItemType ringOf(CriticalActivity activity)
{
    switch (activity) {
    case CriticalActivity::fight: return EnchantmentItemType::enchant1;
    case CriticalActivity::gathering: return EnchantmentItemType::enchant3;
    case CriticalActivity::fishing: return EnchantmentItemType::enchant2;
    }
    return EnchantmentItemType::enchant1;
}

}

bool CriticalCalculator::isCriticalHit(CriticalActivity activity)
{
    if (randomInt(freeCriticalOdds) == 0) return true;
    const auto ring = CombatPlayer::current().inventory().bestChargedEnchantment(ringOf(activity));
    if (!ring || ring->charges < 1) return false;
    // A ring of power 101 or more (only a damaged save has one) grants every critical
    // without a draw, as power 100 nearly does.
    const auto odds = saturatingDifference(freeCriticalOdds, ring->power);
    if (odds >= 1 && randomInt(odds) != 0) return false;
    ring->charges -= 1;
    return true;
}

}
