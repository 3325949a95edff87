#pragma once
// The four weapon groups: swords, war hammers and staffs are melee weapons, bows the
// ranged one. A weapon's group is the word its type starts with.
#include "kit/EnumTable.hpp"

namespace tarnix {

enum class WeaponGroup { sword, hammer, staff, bow };

}

template <>
struct kit::EnumTraits<tarnix::WeaponGroup> {
    using G = tarnix::WeaponGroup;
    static constexpr std::array<std::pair<G, std::string_view>, 4> table{{
        {G::sword, "sword"},
        {G::hammer, "hammer"},
        {G::staff, "staff"},
        {G::bow, "bow"},
    }};
};
