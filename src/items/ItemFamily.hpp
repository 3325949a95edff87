#pragma once
// The sixteen families of items, one for each item kind. Their case order is the order of
// the inventory's sections. A family has no display text of its own: pages show the raw
// value in words.
#include "kit/EnumTable.hpp"

namespace tarnix {

enum class ItemFamily {
    special,
    food,
    potions,
    enchantments,
    stories,
    home,
    tames,
    resources,
    armour,
    weapons,
    clothing,
    utilities,
    magic,
    mounts,
    transport,
    commodities,
};

}

template <>
struct kit::EnumTraits<tarnix::ItemFamily> {
    using F = tarnix::ItemFamily;
    static constexpr std::array<std::pair<F, std::string_view>, 16> table{{
        {F::special, "special"},
        {F::food, "food"},
        {F::potions, "potions"},
        {F::enchantments, "enchantments"},
        {F::stories, "stories"},
        {F::home, "home"},
        {F::tames, "tames"},
        {F::resources, "resources"},
        {F::armour, "armour"},
        {F::weapons, "weapons"},
        {F::clothing, "clothing"},
        {F::utilities, "utilities"},
        {F::magic, "magic"},
        {F::mounts, "mounts"},
        {F::transport, "transport"},
        {F::commodities, "commodities"},
    }};
};
