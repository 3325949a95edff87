/*
 * Describes each special type by one table row and lets SpecialItem answer for its texts and
 * position from that row. There are no price columns, because buying and selling prices are 0 for
 * all of them. Saving and loading go through TypedItem under one shared key, and a stack without
 * type falls back to the values given beside each lookup.
 */
#pragma once
// The two currencies (Silver Coins and Golden Gems), the clan awards, the event ticket and
// the achievement crystals. Each is held as one stack whose count is the amount.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class SpecialItemType { achievement, clanSkill1, clanSkill2, clanSkill3, coin, eventTicket, gem };

struct SpecialItemTypeRow {
    SpecialItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    // Independent of the row's position in the table. In ascending order it puts gem first at 0,
    // then coin at 1, achievement at 2 and the clan awards at 3 to 5, with eventTicket at 98.
    float sortOrder;
};

// Rows follow the enum, not sortOrder, so a new type goes where its case stands and takes its
// place among the others through its number.
inline constexpr auto specialItemTypeTable = [] {
    using S = SpecialItemType;
    return std::array<SpecialItemTypeRow, 7>{{
        {S::achievement, "achievement", "Achievement Crystals", "Gives you +3 maximum health per crystal", 2.0f},
        {S::clanSkill1, "clanSkill1", "Clan Fight Award", "Clan helps you Auto complete battles!", 3.0f},
        {S::clanSkill2, "clanSkill2", "Clan Gather Award", "Clan helps you gather by selecting only!", 4.0f},
        {S::clanSkill3, "clanSkill3", "Clan Travel Award", "Clan helps you travel far quicker!", 5.0f},
        {S::coin, "coin", "Silver Coins", "Use at Coin Market to buy items", 1.0f},
        {S::eventTicket, "eventTicket", "Golden Event Ticket", "Used for events & future items", 98.0f},
        {S::gem, "gem", "Golden Gems", "Use in the Shop to buy items", 0.0f},
    }};
}();
static_assert(inCaseOrder(specialItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::SpecialItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::specialItemTypeTable);
};

namespace tarnix {

class SpecialItem final : public TypedItem<SpecialItemType, specialItemTypeTable> {
public:
    SpecialItem(SpecialItemType type, std::int64_t count);
    static std::shared_ptr<SpecialItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<SpecialItem>(coder, specialItemTypeKey, SpecialItemType::coin);
    }

    std::optional<SpecialItemType> specialItemType() const { return storedType; }

    // 0 with or without a type, so a price of 0 does not reveal a missing type.
    std::int64_t buyPrice() const override { return 0; }
    std::int64_t sellPrice() const override { return 0; }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::special; }
    float sortOrder() const override { return fromRow(&Row::sortOrder, sortOrderWithoutType); }

    std::string className() const override { return "tarnix.SpecialItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, specialItemTypeKey); }

    static constexpr const char* specialItemTypeKey = "specialItemTypeKey";

private:
    // Opens the private default constructor to the base; other code has to give a type and a
    // count.
    friend TypedItem;
    SpecialItem() = default;
};

}
