#pragma once
// The eight things a change can aim at: the four fighting skills and the four vital stats.
// Raw values are the case names.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace tarnix {

enum class StatType { attackMelee, attackRanged, defence, health, stamina, stealth, food, water };

// One change to a stat by a signed amount, as pages describe what they do to the player.
struct StatImpact {
    std::optional<StatType> statType;
    std::optional<std::int64_t> impact;
};

}

template <>
struct kit::EnumTraits<tarnix::StatType> {
    using S = tarnix::StatType;
    static constexpr std::array<std::pair<S, std::string_view>, 8> table{{
        {S::attackMelee, "attackMelee"},
        {S::attackRanged, "attackRanged"},
        {S::defence, "defence"},
        {S::health, "health"},
        {S::stamina, "stamina"},
        {S::stealth, "stealth"},
        {S::food, "food"},
        {S::water, "water"},
    }};
};
