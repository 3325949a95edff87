/*
 * Combines a table of ring types with values that belong to the single ring. Name, description,
 * category and sort order come from the row of the stored type, as in the other typed items, but
 * coin prices come from the ring's own power, so two rings of one type can differ in price. That
 * is why the row has no price columns, and why encode and decode are written out in the source
 * file instead of only passing a key on.
 */
#pragma once
// Enchantment rings. A ring's power (1 to 100, drawn when made) sets its price, and its
// charges pay for the critical results it grants in fights, fishing or gathering.
#include "items/PowerAndCharges.hpp"
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class EnchantmentItemType { enchant1, enchant2, enchant3 };

struct EnchantmentItemTypeRow {
    EnchantmentItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    // Decides where the ring counts as useful: enchant1 belongs to combat, the other two to
    // gathering.
    ItemUseCategory useCategory;
    float sortOrder;
};

inline constexpr auto enchantmentItemTypeTable = [] {
    using E = EnchantmentItemType;
    using U = ItemUseCategory;
    return std::array<EnchantmentItemTypeRow, 3>{{
        {E::enchant1, "enchant1", "Melee Enchant", "Ring that increases any Melee Weapon's Critical Hits", U::combat,
         0.0f},
        {E::enchant2, "enchant2", "Rod Enchant", "Ring that increases Fishing Rod's Critical Casts", U::gathering,
         1.0f},
        {E::enchant3, "enchant3", "Hand Enchant", "Ring that increases Gathering's Critical Gathers", U::gathering,
         2.0f},
    }};
}();
// Checks row order only; the sortOrder column is separate and has to be kept in step by hand.
static_assert(inCaseOrder(enchantmentItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::EnchantmentItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::enchantmentItemTypeTable);
};

namespace tarnix {

class EnchantmentItem final : public TypedItem<EnchantmentItemType, enchantmentItemTypeTable>, public PowerAndCharges {
public:
    // Draws the ring's power, 1 to 100, and gives it 100 charges.
    EnchantmentItem(EnchantmentItemType type, std::int64_t count);
    // Reads the type first and then the power and charges from the same coder.
    static std::shared_ptr<EnchantmentItem> decode(kit::KeyedUnarchiver& coder);

    std::optional<EnchantmentItemType> enchantmentItemType() const { return storedType; }

    // Computed from the power alone, so a ring without type still has a coin price while its gem
    // price is 0.
    std::int64_t buyPrice() const override;         // power × 100
    std::int64_t sellPrice() const override;        // power × 50
    std::int64_t gemPrice() const override;
    std::string itemDescription() const override;
    std::string displayName() const override;
    ItemFamily family() const override { return ItemFamily::enchantments; }
    bool isStackable() const override { return false; }
    ItemUseCategory useCategory() const override;
    float sortOrder() const override;

    std::string className() const override { return "tarnix.EnchantmentItem"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Covers the type alone; power and charges are archived under enchantmentKeys.
    static constexpr const char* enchantmentItemTypeKey = "enchantmentItemTypeKey";

private:
    friend TypedItem;
    EnchantmentItem() = default;
};

}
