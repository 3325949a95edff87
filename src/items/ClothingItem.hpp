/*
 * Describes boots and cloaks in one table, although the two kinds behave differently. The
 * difference lies in the row data, not in subclasses: boots carry a travel category, a description
 * and no stealth, while cloaks carry a combat category, an empty description and a stealth value.
 * ClothingItem reads these columns through fromRow, and itemDescription chooses its wording by
 * whether the boots text is empty. A new garment therefore needs an enum case and a row, both in
 * the same position.
 */
#pragma once
// Boots, which let the player travel, and cloaks in six tiers, each with a fixed stealth
// value. Every piece is its own entry.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// Boots and cloaks are interleaved, so neither the position nor a range of cases tells which kind
// a garment is; the row's useCategory does.
enum class ClothingItemType { boots, cloak, bootsB, cloakB, cloakC, cloakD, cloakE, cloakF };

struct ClothingItemTypeRow {
    ClothingItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t stealthValue;
    ItemUseCategory useCategory;
    std::string_view bootsDescription;          // empty for cloaks, which quote their stealth
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
};

inline constexpr auto clothingItemTypeTable = [] {
    using C = ClothingItemType;
    using U = ItemUseCategory;
    // The lambda runs at compile time and keeps the short aliases C and U out of the namespace. A
    // cloak row must leave its description empty: any text there would replace the stealth
    // sentence.
    return std::array<ClothingItemTypeRow, 8>{{
        {C::boots, "boots", "Wooden Boots", 0, U::travel, "Allow you to travel to new locations", 5, 2, 5, 2},
        {C::cloak, "cloak", "Wooden Cloak", 10, U::combat, "", 30, 15, 50, 3},
        {C::bootsB, "bootsB", "Stone Boots", 0, U::travel, "Travel uses less stamina", 10, 5, 75, 3},
        {C::cloakB, "cloakB", "Stone Cloak", 25, U::combat, "", 40, 20, 100, 6},
        {C::cloakC, "cloakC", "Metal Cloak", 50, U::combat, "", 50, 25, 150, 11},
        {C::cloakD, "cloakD", "Golden Cloak", 75, U::combat, "", 60, 30, 200, 16},
        {C::cloakE, "cloakE", "Obsidian Cloak", 100, U::combat, "", 70, 35, 250, 19},
        {C::cloakF, "cloakF", "Dragon Cloak", 125, U::combat, "", 100, 50, 600, 75},
    }};
}();
// Stops the build when inCaseOrder rejects the table, so a new case put in the middle of the enum
// needs its row in the middle as well.
static_assert(inCaseOrder(clothingItemTypeTable));

}

// Stands outside namespace tarnix because a specialization of a kit template cannot be declared
// inside an unrelated namespace, and before the class so that it is known before anything there
// can instantiate it.
template <>
struct kit::EnumTraits<tarnix::ClothingItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::clothingItemTypeTable);
};

namespace tarnix {

class ClothingItem final : public TypedItem<ClothingItemType, clothingItemTypeTable> {
public:
    ClothingItem(ClothingItemType type, std::int64_t count);
    static std::shared_ptr<ClothingItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<ClothingItem>(coder, clothingItemTypeKey, ClothingItemType::boots);
    }

    std::optional<ClothingItemType> clothingItemType() const { return storedType; }
    // 0 for boots and without type.
    std::int64_t stealthValue() const { return fromRow(&Row::stealthValue, 0); }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::clothing; }
    bool isStackable() const override { return false; }
    ItemUseCategory useCategory() const override
    {
        // Gives travel for boots and combat for cloaks; general appears only when no type is
        // stored.
        return fromRow(&Row::useCategory, ItemUseCategory::general);
    }
    float sortOrder() const override { return typesFollowing(); }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.ClothingItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, clothingItemTypeKey); }

    // Used for both writing and reading the type. Changing the text would make decode look for a
    // key that existing archives do not have.
    static constexpr const char* clothingItemTypeKey = "clothingItemTypeKey";

private:
    friend TypedItem;
    ClothingItem() = default;
};

}
