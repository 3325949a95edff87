#pragma once
// Eating, drinking and the thirst and hunger step keep food and water between 0 and 100,
// whatever maximum the stat itself would allow.
#include "state/PlayerStat.hpp"
#include "core/SaturatingArithmetic.hpp"

#include <cstdint>

namespace tarnix {

inline constexpr std::int64_t needsCeiling = 100;

inline void changeNeed(PlayerStat& stat, std::int64_t amount)
{
    stat.setValueUpTo(saturatingSum(stat.storedValue(), amount), needsCeiling);
}

}
