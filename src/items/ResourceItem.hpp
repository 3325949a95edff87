/*
 * Ties each resource type to one table row, from which ResourceItem answers for its name and
 * prices. A stack may lack a type, and each answer then comes from the fallback given beside the
 * lookup. Decoding and encoding go through TypedItem with the same key, so a change to that key
 * leaves stacks saved earlier unreadable under the new one.
 */
#pragma once
// Raw materials that are gathered, looted, traded and paid to make things.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// Not alphabetical: desertAsh comes after pearl.
enum class ResourceItemType {
    branch,
    dragonRemains1,
    dragonRemains2,
    dragonRemains3,
    eliteBlood,
    eye,
    fang,
    flint,
    frozenAsh,
    heart,
    hide,
    iceCrystal,
    metal,
    obsidian,
    pearl,
    desertAsh,
    stone,
    wood,
};

// The sell prices are their own column, not half the buy price.
struct ResourceItemTypeRow {
    ResourceItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t buyPrice;
    // Never above the buy price in the table, so buying and selling back at these prices gains
    // nothing: hide goes from 3 to 2, frozenAsh from 15 to 7, and pearl comes out even at 3.
    std::int64_t sellPrice;
};

// A new case in the enum needs a row here at the same position, and the array's length raised with
// it.
inline constexpr auto resourceItemTypeTable = [] {
    using R = ResourceItemType;
    return std::array<ResourceItemTypeRow, 18>{{
        {R::branch, "branch", "Branches", 2, 1},
        {R::dragonRemains1, "dragonRemains1", "Dragon Teeth", 100, 50},
        {R::dragonRemains2, "dragonRemains2", "Dragon Brains", 200, 100},
        {R::dragonRemains3, "dragonRemains3", "Dragon Scales", 300, 150},
        {R::eliteBlood, "eliteBlood", "Elite Blood", 1000, 500},
        {R::eye, "eye", "Eyes of Argus", 40, 20},
        {R::fang, "fang", "Tree Orc Fangs", 4, 2},
        {R::flint, "flint", "Flint", 2, 1},
        {R::frozenAsh, "frozenAsh", "Frozen Ash", 15, 7},
        {R::heart, "heart", "Demon Hearts", 10, 5},
        {R::hide, "hide", "Leather", 3, 2},
        {R::iceCrystal, "iceCrystal", "Ice Crystals", 4, 2},
        {R::metal, "metal", "Metal", 2, 1},
        {R::obsidian, "obsidian", "Obsidian", 5, 3},
        {R::pearl, "pearl", "Lake Pearls", 3, 3},
        {R::desertAsh, "desertAsh", "Desert Ash", 30, 15},
        {R::stone, "stone", "Stone", 2, 1},
        {R::wood, "wood", "Wood", 2, 1},
    }};
}();
static_assert(inCaseOrder(resourceItemTypeTable));

}

// Stands outside tarnix because a specialization has to be declared in a namespace that encloses
// the original template.
template <>
struct kit::EnumTraits<tarnix::ResourceItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::resourceItemTypeTable);
};

namespace tarnix {

// For callers that have only a type and no stack; the member of the same name works from the
// stored type instead.
std::string displayName(ResourceItemType type);

class ResourceItem final : public TypedItem<ResourceItemType, resourceItemTypeTable> {
public:
    ResourceItem(ResourceItemType type, std::int64_t count);
    static std::shared_ptr<ResourceItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<ResourceItem>(coder, resourceItemTypeKey, ResourceItemType::branch);
    }

    std::optional<ResourceItemType> resourceItemType() const { return storedType; }

    // A stack without type is priced at 1 both ways, not 0.
    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 1); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 1); }
    std::string itemDescription() const override
    {
        return storedType ? "Used for trading & creating items" : "KJD Error 100";
    }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::resources; }

    std::string className() const override { return "tarnix.ResourceItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, resourceItemTypeKey); }

    static constexpr const char* resourceItemTypeKey = "resourceItemTypeKey";

private:
    // Lets the base reach the private default constructor, which other code cannot use to make a
    // stack without naming a type.
    friend TypedItem;
    ResourceItem() = default;
};

}
