/*
 * Holds the trade goods with a base buying and selling price for each. CommodityItem looks both up
 * by its stored type, while its description, family and category are the same for the whole class.
 * It overrides neither the gem price, the unlock level nor the sort order, so those come from its
 * base classes. The enum, the table and the EnumTraits specialization must be extended together,
 * as far as the specialization does not follow the table by itself.
 */
#pragma once
// Trade goods bought and sold at the coin market.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// BuyableItems lists whatever kit::allCases returns for this enum and names no single commodity,
// so a case added here is meant to be sold in each kingdom.
enum class CommodityItemType {
    commodity1,
    commodity2,
    commodity3,
    commodity4,
    commodity5,
    commodity6,
    commodity7,
    commodity8,
    commodity9,
    commodity10,
};

// The goods' own prices; the coin market prices them by region with a rule of its own.
struct CommodityItemTypeRow {
    CommodityItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
};

inline constexpr auto commodityItemTypeTable = [] {
    using C = CommodityItemType;
    // The selling price stays below the buying price in each row, so at these prices buying and
    // selling again at once loses coins: 1 on commodity1, 5 on commodity10.
    return std::array<CommodityItemTypeRow, 10>{{
        {C::commodity1, "commodity1", "Feathers", 3, 2},
        {C::commodity2, "commodity2", "Teeth", 10, 8},
        {C::commodity3, "commodity3", "Tails", 25, 23},
        {C::commodity4, "commodity4", "Tusks", 50, 45},
        {C::commodity5, "commodity5", "Skulls", 100, 95},
        {C::commodity6, "commodity6", "Demon Horns", 250, 245},
        {C::commodity7, "commodity7", "Hoofs", 500, 495},
        {C::commodity8, "commodity8", "Slime", 750, 745},
        {C::commodity9, "commodity9", "Lava crust", 950, 945},
        {C::commodity10, "commodity10", "Music Pipes", 1000, 995},
    }};
}();
static_assert(inCaseOrder(commodityItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::CommodityItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::commodityItemTypeTable);
};

namespace tarnix {

class CommodityItem final : public TypedItem<CommodityItemType, commodityItemTypeTable> {
public:
    // The count belongs to the item and the prices to the type: the getters below give the price
    // of one piece and do not multiply by the count.
    CommodityItem(CommodityItemType type, std::int64_t count);
    static std::shared_ptr<CommodityItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<CommodityItem>(coder, commodityItemTypeKey, CommodityItemType::commodity1);
    }

    // Empty when the item has no type, so a caller must test it before reading the value.
    std::optional<CommodityItemType> commodityItemType() const { return storedType; }

    // Goods of an unknown type trade for 1, as unknown food and resources do.
    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 1); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 1); }
    std::string itemDescription() const override { return "Used for generating Silver Coins. Buy low, sell high"; }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::commodities; }
    ItemUseCategory useCategory() const override { return ItemUseCategory::trading; }

    std::string className() const override { return "tarnix.CommodityItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, commodityItemTypeKey); }

    static constexpr const char* commodityItemTypeKey = "commodityItemTypeKey";

private:
    friend TypedItem;
    CommodityItem() = default;
};

}
