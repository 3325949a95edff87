#pragma once
// An enemy built from body parts. How pure its breed is decides how grand its defeat
// sounds and feels.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class EnemyPurity { Purebred, Crossbreed, Mongrel };

class ProceduralEnemy {
public:
    EnemyPurity purity = EnemyPurity::Mongrel;
};

}

template <>
struct kit::EnumTraits<tarnix::EnemyPurity> {
    using E = tarnix::EnemyPurity;
    static constexpr std::array<std::pair<E, std::string_view>, 3> table{{
        {E::Purebred, "Purebred"},
        {E::Crossbreed, "Crossbreed"},
        {E::Mongrel, "Mongrel"},
    }};
};
