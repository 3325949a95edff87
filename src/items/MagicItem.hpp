/*
 * Describes the magic types in one compile-time table and lets the item class answer its queries
 * from it. The enumeration names the types, magicItemTypeTable holds one row for each, and
 * EnumTraits takes its raw values from the same rows. MagicItem passes the table to TypedItem and
 * reads single columns through fromRow and textFromRow, giving a fallback for an item without a
 * type. Adding a type means a new enumerator, a row at the same place and a larger array size.
 */
#pragma once
// Magic items: gathering shapes, stamina runes, heat and cold sources, the portable portal,
// the magical bed, and the old sword enchant that the rings replaced. Each has a power and
// charges made as a ring's are.
#include "items/PowerAndCharges.hpp"
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The order here must match the rows of magicItemTypeTable, and allCases walks the types in it.
enum class MagicItemType {
    bed,
    enchantment1,
    heatSource,
    coolSource,
    gatherLine,
    gatherPole,
    gatherCross,
    gatherX,
    portablePortal,
    staminaBonus,
    staminaBonusB,
};

// Rows are filled by position, and the four numbers share one type, so swapping two of them would
// still compile.
struct MagicItemTypeRow {
    MagicItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
    ItemUseCategory useCategory;
    bool isStackable;
};

// Sell prices are a column of their own, not worked out from the buy price. Most are half of it,
// but enchantment1 buys and sells at 1, where halving would give 0.
inline constexpr auto magicItemTypeTable = [] {
    using M = MagicItemType;
    using U = ItemUseCategory;
    constexpr std::string_view gathers = "Automatically gather, nearby matching items";
    return std::array<MagicItemTypeRow, 11>{{
        {M::bed, "bed", "Magical Bed", "Allows you optimum sleep automatically", 2000, 1000, 999, 0, U::general, true},
        {M::enchantment1, "enchantment1", "Sword Enchant", "Deprecated item", 1, 1, 999, 0, U::combat, false},
        {M::heatSource, "heatSource", "Eternal Flame", "Creates heat source for cold environments", 250, 125, 350, 7,
         U::travel, true},
        {M::coolSource, "coolSource", "Eternal Icicle", "Creates coldness for helping in hot environments", 300, 150,
         250, 12, U::travel, true},
        {M::gatherLine, "gatherLine", "The Magic Row", gathers, 10, 5, 175, 0, U::gathering, true},
        {M::gatherPole, "gatherPole", "The Magic Pole", gathers, 20, 10, 225, 8, U::gathering, true},
        {M::gatherCross, "gatherCross", "The Magic Cross", gathers, 40, 20, 250, 13, U::gathering, true},
        {M::gatherX, "gatherX", "The Magic Letter X", gathers, 30, 15, 275, 12, U::gathering, true},
        {M::portablePortal, "portablePortal", "Mobile Portal", "Access Portal & The Infinite Maps from anywhere", 1000,
         500, 650, 30, U::travel, true},
        {M::staminaBonus, "staminaBonus", "Wooden Rune", "Magically enhances stamina efficiency", 100, 50, 225, 0,
         U::general, true},
        {M::staminaBonusB, "staminaBonusB", "Stone Rune", "Magically enhances stamina efficiency further", 150, 75,
         375, 8, U::general, true},
    }};
}();
// Stops the build when rows and enumerators fall out of step.
static_assert(inCaseOrder(magicItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::MagicItemType> {
    // Raw values serve as item ids, in saves and in look-ups such as LootGenerator's for
    // portablePortal, so changing one cuts existing items off from their type.
    static constexpr auto table = tarnix::rawValuePairs(tarnix::magicItemTypeTable);
};

namespace tarnix {

// For pages that hold only a type (the task advisor, the portal page, the hints).
std::string displayName(MagicItemType type);

class MagicItem final : public TypedItem<MagicItemType, magicItemTypeTable>, public PowerAndCharges {
public:
    // Draws the power, 1 to 100, and gives 100 charges.
    MagicItem(MagicItemType type, std::int64_t count);
    // Reads the type and the shared keys first, then fills in the power and charges under the same
    // keys encode uses.
    static std::shared_ptr<MagicItem> decode(kit::KeyedUnarchiver& coder);

    // Empty when the item has no recognised type; the queries below then give their second
    // argument.
    std::optional<MagicItemType> magicItemType() const { return storedType; }

    // Without a type the buy and sell prices are 0, not the high default of Item, while the gem
    // price stays at 999.
    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 999); }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::magic; }
    // Only the old sword enchant is kept piece by piece.
    bool isStackable() const override { return fromRow(&Row::isStackable, true); }
    ItemUseCategory useCategory() const override { return fromRow(&Row::useCategory, ItemUseCategory::general); }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.MagicItem"; }
    void encode(kit::KeyedArchiver& coder) const override;

    static constexpr const char* magicItemTypeKey = "magicItemTypeKey";

private:
    // The default constructor is private because it leaves the type unset; the friendship lets the
    // TypedItem base use it.
    friend TypedItem;
    MagicItem() = default;
};

}
