/*
 * Holds the tools' texts, prices, unlock levels and use categories in one table, which UtilityItem
 * reads through TypedItem for its own type. The use category is a column here because it differs
 * from tool to tool, unlike that of the boats or weapons. There is no column for the sell price,
 * and UtilityItem does not override sellPrice, so the answer of the Item base applies.
 */
#pragma once
// Tools and gear: pickaxes, the map, the fishing rod, the gathering bag and cart, the
// sleeping bag, the water bottle and others. A utility sells for half its buy price.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The number of a case is its row index, so a new tool needs its row at the same position in the
// table below.
enum class UtilityItemType {
    battleSnacks,
    fishingRod,
    gatheringCart,
    gatheringBag,
    map,
    mirror,
    pickaxe,
    pickaxeB,
    skinningTool,
    sleepingBag,
    trackingPad,
    waterFlask,
};

// The rows are filled by position, and the three integer columns share one type: swapping two of
// them would compile without complaint.
struct UtilityItemTypeRow {
    UtilityItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    std::int64_t buyPrice;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
    ItemUseCategory useCategory;
};

// For battleSnacks, case 0, the first row answers: buyPrice() is 1000, gemPrice() 250,
// unlockLevel() 35 and useCategory() combat.
inline constexpr auto utilityItemTypeTable = [] {
    using T = UtilityItemType;
    using U = ItemUseCategory;
    return std::array<UtilityItemTypeRow, 12>{{
        {T::battleSnacks, "battleSnacks", "Battle Snacks", "Adds last eaten food button, to Fight Page", 1000, 250, 35,
         U::combat},
        {T::fishingRod, "fishingRod", "Fishing rod", "Allows you to go fishing in the oceans", 350, 100, 0, U::general},
        {T::gatheringCart, "gatheringCart", "Gathering cart", "Allows you to gather faster", 1000, 150, 0, U::gathering},
        {T::gatheringBag, "gatheringBag", "Gathering bag", "Allows you to gather from more locations", 500, 150, 0,
         U::gathering},
        {T::map, "map", "Map", "Unlocks the map tab", 3, 25, 0, U::travel},
        {T::mirror, "mirror", "Mirror", "Unlocks full explanations of each item in the 'Vazuzaravr Stats' page", 50, 95,
         0, U::general},
        {T::pickaxe, "pickaxe", "Basic Pickaxe", "Gathers wood & flint", 5, 10, 0, U::gathering},
        {T::pickaxeB, "pickaxeB", "Advanced Pickaxe", "Gathers metal from rocks", 10, 175, 4, U::gathering},
        {T::skinningTool, "skinningTool", "Skinning tool", "Get more hide when you loot beaten monsters", 6, 95, 2,
         U::gathering},
        {T::sleepingBag, "sleepingBag", "Sleeping bag", "Reusable & speeds up time spent sleeping", 300, 85, 0,
         U::general},
        {T::trackingPad, "trackingPad", "Resource tracker", "Track resources still needed for an item", 7, 90, 0,
         U::general},
        {T::waterFlask, "waterFlask", "Water bottle", "Slows down water use when in hot climates", 1000, 185, 21,
         U::general},
    }};
}();
// Checks order only. The 12 above must be raised by hand when a case is added, as rowOf trusts the
// case number.
static_assert(inCaseOrder(utilityItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::UtilityItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::utilityItemTypeTable);
};

namespace tarnix {

class UtilityItem final : public TypedItem<UtilityItemType, utilityItemTypeTable> {
public:
    UtilityItem(UtilityItemType type, std::int64_t count);
    static std::shared_ptr<UtilityItem> decode(kit::KeyedUnarchiver& coder)
    {
        // A save without the key becomes a map; a text that names no case gives a tool without
        // type.
        return decodeKind<UtilityItem>(coder, utilityItemTypeKey, UtilityItemType::map);
    }

    // Empty only after decoding a text that names no case; the public constructor sets a type.
    std::optional<UtilityItemType> utilityItemType() const { return storedType; }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::utilities; }
    // fromRow works for a column of any type, so this enumeration is read just as the numbers are;
    // a tool without type counts as general.
    ItemUseCategory useCategory() const override { return fromRow(&Row::useCategory, ItemUseCategory::general); }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.UtilityItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, utilityItemTypeKey); }

    static constexpr const char* utilityItemTypeKey = "utilityItemTypeKey";

private:
    // Lets TypedItem::decodeKind create a tool before its type is known.
    friend TypedItem;
    UtilityItem() = default;
};

}
