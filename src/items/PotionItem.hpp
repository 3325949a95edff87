#pragma once
// Potions that work for an hour once drunk. The expiry belongs to the stack: every potion
// of a type in one stack shares it.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class PotionItemType { potion1, potion2, potion3 };

struct PotionItemTypeRow {
    PotionItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    std::int64_t unlockLevel;
    float sortOrder;
};

inline constexpr auto potionItemTypeTable = [] {
    using P = PotionItemType;
    return std::array<PotionItemTypeRow, 3>{{
        {P::potion1, "potion1", "Defence Melting Potion", "Enemies less able to block.", 10, 5, 45, 0.0f},
        {P::potion2, "potion2", "Gluttony Potion", "Water & food not needed when active.", 5, 3, 50, 1.0f},
        {P::potion3, "potion3", "Invisibility Potion", "Enemies stop random attacks", 7, 4, 55, 2.0f},
    }};
}();
static_assert(inCaseOrder(potionItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::PotionItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::potionItemTypeTable);
};

namespace tarnix {

class PotionItem final : public TypedItem<PotionItemType, potionItemTypeTable> {
public:
    PotionItem(PotionItemType type, std::int64_t count);
    static std::shared_ptr<PotionItem> decode(kit::KeyedUnarchiver& coder);

    std::optional<PotionItemType> potionItemType() const { return storedType; }
    // Whole minutes the potion still works; 0 when not drunk, used up, or under a minute left.
    std::int64_t minutesRemaining() const;
    // The three states of a stack, at `now` in seconds since 1970: not drunk yet, drunk and
    // still working (to its expiry second included), or worn off.
    bool isReadyToDrink() const { return potionExpiry < drunkFrom; }
    bool isActive(double now) const { return !isReadyToDrink() && potionExpiry >= now; }
    bool hasWornOff(double now) const { return !isReadyToDrink() && potionExpiry < now; }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::int64_t gemPrice() const override { return storedType ? 200 : 999; }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::potions; }
    float sortOrder() const override { return fromRow(&Row::sortOrder, sortOrderWithoutType); }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.PotionItem"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Seconds since 1970 at which the potion stops working. Below drunkFrom means not drunk.
    double potionExpiry = 0;
    static constexpr double drunkFrom = 5;

    static constexpr const char* potionItemTypeKey = "potionItemTypeKey";
    static constexpr const char* potionExpiryKey = "potionExpiryKey";

private:
    friend TypedItem;
    PotionItem() = default;
};

}
