#pragma once
// How rarely an enemy is met, from the rarest; the bestiary shows the case names as words.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class EnemyRarity { extremelyRare, veryRare, rare, common, veryCommon };

}

template <>
struct kit::EnumTraits<tarnix::EnemyRarity> {
    using R = tarnix::EnemyRarity;
    static constexpr std::array<std::pair<R, std::string_view>, 5> table{{
        {R::extremelyRare, "extremelyRare"},
        {R::veryRare, "veryRare"},
        {R::rare, "rare"},
        {R::common, "common"},
        {R::veryCommon, "veryCommon"},
    }};
};
