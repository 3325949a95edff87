#pragma once
// The kinds of place the key places page lists.
#include "kit/EnumTable.hpp"

namespace tarnix {

// Important: a key place (castle, village, portal...). Nearest: the closest square of an
// ordinary kind of land. Dragon: the roaming dragon.
enum class MapSignificantLocationType { Important, Nearest, Dragon };

}

template <>
struct kit::EnumTraits<tarnix::MapSignificantLocationType> {
    static constexpr std::array<std::pair<tarnix::MapSignificantLocationType, std::string_view>, 3> table{{
        {tarnix::MapSignificantLocationType::Important, "Important"},
        {tarnix::MapSignificantLocationType::Nearest, "Nearest"},
        {tarnix::MapSignificantLocationType::Dragon, "Dragon"},
    }};
};
