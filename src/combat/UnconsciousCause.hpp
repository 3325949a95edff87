#pragma once
// Why the player fell unconscious; the knocked-out page tells the player.
#include "kit/EnumTable.hpp"

namespace tarnix {

enum class UnconsciousCause { lostFight, starvation, dehydration, unknown };

}

template <>
struct kit::EnumTraits<tarnix::UnconsciousCause> {
    using C = tarnix::UnconsciousCause;
    static constexpr std::array<std::pair<C, std::string_view>, 4> table{{
        {C::lostFight, "lostFight"},
        {C::starvation, "starvation"},
        {C::dehydration, "dehydration"},
        {C::unknown, "unknown"},
    }};
};
