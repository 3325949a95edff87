#pragma once
// The family of an enemy: the same kind met as a wraith or in flames is named, pictured
// and (in flames) counted and built apart from its plain form. Enemies built from body
// parts are a family of their own.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class EnemyFamily { normal, wraith, flame, procedural };

}

template <>
struct kit::EnumTraits<tarnix::EnemyFamily> {
    using F = tarnix::EnemyFamily;
    static constexpr std::array<std::pair<F, std::string_view>, 4> table{{
        {F::normal, "normal"},
        {F::wraith, "wraith"},
        {F::flame, "flame"},
        {F::procedural, "procedural"},
    }};
};
