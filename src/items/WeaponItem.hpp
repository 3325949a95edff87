/*
 * Lists the weapons as four groups by six tiers, one row each, from which WeaponItem answers for
 * names, prices and levels. The attack bonus also needs the quality of the single piece, so
 * attackBonus computes it whenever it is asked for. The order of the enumeration does double duty:
 * it finds the row, and through typesFollowing it decides how weapons sort.
 */
#pragma once
// Bows, swords, war hammers and staffs in six tiers. A weapon never stacks: every piece is
// its own entry, and its attack bonus grows with its tier and its own quality.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// Each line is a tier and each column a group, so the number of a case is 4 × tier + group, both
// counted from 0: hammerC is 4 × 2 + 2 = 10. Moving a case also moves the weapon in sorted lists.
enum class WeaponItemType {
    bow, sword, hammer, staff,
    bowB, swordB, hammerB, staffB,
    bowC, swordC, hammerC, staffC,
    bowD, swordD, hammerD, staffD,
    bowE, swordE, hammerE, staffE,
    bowF, swordF, hammerF, staffF,
};

struct WeaponItemTypeRow {
    WeaponItemType type;
    // The saved form of the type and the itemId of a new piece; changing it would leave older
    // pieces without type.
    std::string_view rawValue;
    std::string_view displayName;
    // Picks the word "Ranged" or "Melee" in the description; the attack bonus is computed the same
    // way for both.
    bool isRanged;                  // bows; the rest are melee weapons
    std::int64_t tierBase;          // the attack bonus at quality 100
    // At a factor of 25, quality 120 adds 5 points to the base and quality 80 takes 5 away.
    std::int64_t qualityFactor;     // bonus points per 100 points of quality
    // The columns from here on are plain integers filled by position, so a swapped pair would go
    // unnoticed by the compiler.
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
};

// The sell price follows no fixed share of the buy price (sword 100 and 50, bowF 300 and 250), so
// both columns need care when one changes.
inline constexpr auto weaponItemTypeTable = [] {
    using W = WeaponItemType;
    return std::array<WeaponItemTypeRow, 24>{{
        {W::bow, "bow", "Wooden Bow", true, 10, 15, 5, 2, 50, 0},
        {W::sword, "sword", "Wooden Sword", false, 10, 15, 100, 50, 50, 5},
        {W::hammer, "hammer", "Wooden War Hammer", false, 10, 15, 120, 60, 50, 5},
        {W::staff, "staff", "Wooden Staff", false, 10, 15, 150, 70, 50, 5},
        {W::bowB, "bowB", "Stone Bow", true, 25, 25, 50, 25, 100, 6},
        {W::swordB, "swordB", "Stone Sword", false, 25, 25, 150, 75, 100, 7},
        {W::hammerB, "hammerB", "Stone War Hammer", false, 25, 25, 175, 100, 100, 7},
        {W::staffB, "staffB", "Stone Staff", false, 25, 25, 200, 125, 100, 7},
        {W::bowC, "bowC", "Metal Bow", true, 50, 25, 100, 50, 150, 11},
        {W::swordC, "swordC", "Metal Sword", false, 50, 25, 200, 100, 150, 10},
        {W::hammerC, "hammerC", "Metal War Hammer", false, 50, 25, 225, 125, 150, 10},
        {W::staffC, "staffC", "Metal Staff", false, 50, 25, 250, 150, 150, 10},
        {W::bowD, "bowD", "Golden Bow", true, 75, 25, 150, 75, 200, 17},
        {W::swordD, "swordD", "Golden Sword", false, 75, 25, 250, 125, 200, 15},
        {W::hammerD, "hammerD", "Golden War Hammer", false, 75, 25, 275, 150, 200, 15},
        {W::staffD, "staffD", "Golden Staff", false, 75, 25, 300, 175, 200, 15},
        {W::bowE, "bowE", "Obsidian Bow", true, 100, 25, 200, 100, 250, 25},
        {W::swordE, "swordE", "Obsidian Sword", false, 100, 25, 300, 150, 250, 20},
        {W::hammerE, "hammerE", "Obsidian War Hammer", false, 100, 25, 325, 175, 250, 20},
        {W::staffE, "staffE", "Obsidian Staff", false, 100, 25, 350, 200, 250, 20},
        {W::bowF, "bowF", "Dragon Bow", true, 125, 25, 300, 250, 500, 70},
        {W::swordF, "swordF", "Dragon Sword", false, 125, 25, 500, 350, 500, 90},
        {W::hammerF, "hammerF", "Dragon War Hammer", false, 125, 25, 400, 250, 500, 95},
        {W::staffF, "staffF", "Dragon Staff", false, 125, 25, 500, 350, 500, 100},
    }};
}();
// A misplaced row would mix up prices and attack values between weapons; this stops the build
// instead.
static_assert(inCaseOrder(weaponItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::WeaponItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::weaponItemTypeTable);
};

namespace tarnix {

std::string displayName(WeaponItemType type);

class WeaponItem final : public TypedItem<WeaponItemType, weaponItemTypeTable> {
public:
    WeaponItem(WeaponItemType type, std::int64_t count);
    static std::shared_ptr<WeaponItem> decode(kit::KeyedUnarchiver& coder)
    {
        // bow is the type for a save without the key. The quality is not read by this call's type
        // step, which handles weaponItemTypeKey alone.
        return decodeKind<WeaponItem>(coder, weaponItemTypeKey, WeaponItemType::bow);
    }

    std::optional<WeaponItemType> weaponItemType() const { return storedType; }
    // The tier's base moved by the quality: base + factor × (quality − 100) / 100, rounded
    // to the nearest whole number, halves away from zero.
    std::int64_t attackBonus() const;

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::weapons; }
    // Quality belongs to the single piece, so one stack could not hold two swords of 80 and 120,
    // whose bonuses differ.
    bool isStackable() const override { return false; }
    ItemUseCategory useCategory() const override { return ItemUseCategory::combat; }
    float sortOrder() const override;
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.WeaponItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, weaponItemTypeKey); }

    static constexpr const char* weaponItemTypeKey = "weaponItemTypeKey";

private:
    // decodeKind creates the piece through the private constructor and sets the type afterwards.
    friend TypedItem;
    WeaponItem() = default;
};

}
