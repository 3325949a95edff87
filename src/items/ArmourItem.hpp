/*
 * Keeps the fixed figures of the shields in one constexpr table and reads them through a thin item
 * class. The static_assert ties the row order to the enum order, and the EnumTraits specialization
 * hands the type and raw value pairs to kit. ArmourItem adds no fields of its own: its price,
 * defence and level getters ask fromRow for one column of the stored type's row and supply the
 * answer for an item without type. The encode and decode methods meet through one shared key.
 */
#pragma once
// Shields in six tiers. A shield's defence value comes from its type alone; like every
// piece of equipment, each shield is its own entry.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class ArmourItemType { shield, shieldB, shieldC, shieldD, shieldE, shieldF };

// The table fills these fields by position. The five integers at the end share a type, so swapping
// two of them here without changing the rows would still compile and mix up defence, prices and
// levels.
struct ArmourItemTypeRow {
    ArmourItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t defenceValue;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
};

inline constexpr auto armourItemTypeTable = [] {
    using A = ArmourItemType;
    // Sell prices are stored, not computed, because they are not plain halves: shieldC goes from
    // 50 to 25, but shieldD from 75 to 35.
    return std::array<ArmourItemTypeRow, 6>{{
        {A::shield, "shield", "Wooden Shield", 10, 20, 10, 50, 4},
        {A::shieldB, "shieldB", "Stone Shield", 25, 25, 12, 100, 6},
        {A::shieldC, "shieldC", "Metal Shield", 50, 50, 25, 150, 9},
        {A::shieldD, "shieldD", "Golden Shield", 75, 75, 35, 200, 14},
        {A::shieldE, "shieldE", "Obsidian Shield", 100, 100, 50, 250, 18},
        {A::shieldF, "shieldF", "Dragon Shield", 125, 150, 75, 600, 80},
    }};
}();
static_assert(inCaseOrder(armourItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::ArmourItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::armourItemTypeTable);
};

namespace tarnix {

class ArmourItem final : public TypedItem<ArmourItemType, armourItemTypeTable> {
public:
    ArmourItem(ArmourItemType type, std::int64_t count);
    static std::shared_ptr<ArmourItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<ArmourItem>(coder, armourItemTypeKey, ArmourItemType::shield);
    }

    std::optional<ArmourItemType> armourItemType() const { return storedType; }
    // 0 without type; quality does not change it.
    std::int64_t defenceValue() const { return fromRow(&Row::defenceValue, 0); }

    // Without a type a shield is worth 0 here, whereas commodities and food fall back to 1.
    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::armour; }
    bool isStackable() const override { return false; }
    ItemUseCategory useCategory() const override { return ItemUseCategory::combat; }
    float sortOrder() const override { return typesFollowing(); }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.ArmourItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, armourItemTypeKey); }

    static constexpr const char* armourItemTypeKey = "armourItemTypeKey";

private:
    // The default constructor is private, so the base class needs this friendship to use it; other
    // code has to name a type and a count.
    friend TypedItem;
    ArmourItem() = default;
};

}
