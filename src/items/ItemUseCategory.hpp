#pragma once
// The uses by which catalogues and market pages group items. The raw values double as the
// section titles.
#include "kit/EnumTable.hpp"

namespace tarnix {

enum class ItemUseCategory { general, gathering, combat, travel, trading };

}

template <>
struct kit::EnumTraits<tarnix::ItemUseCategory> {
    using C = tarnix::ItemUseCategory;
    static constexpr std::array<std::pair<C, std::string_view>, 5> table{{
        {C::general, "General"},
        {C::gathering, "Gathering"},
        {C::combat, "Combat"},
        {C::travel, "Travel"},
        {C::trading, "Trading"},
    }};
};
