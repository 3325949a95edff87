/*
 * Describes the home and its rooms by gem price and unlock level, read from the row of the stored
 * type. The coin prices are constants in the class, not columns, because they do not vary by room.
 * HomeItems uses the raw value of homeBuild to ask whether the player owns the home, so that text
 * links this table to the player's holdings. The other getters follow the usual pattern of a
 * column and a fallback.
 */
#pragma once
// The magical home and its rooms. Rooms are never bought with coins (their coin price is
// out of reach) and never sold.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

enum class HomeItemType {
    homeBuild,
    homeDressingRoom,
    homePlumbing,
    homeWorship,
    homeAlchemy,
    homeEnchanting,
    homeActiveQuests,
};

// The two integers at the end are gem price and level, in that order; exchanged, they would still
// compile.
struct HomeItemTypeRow {
    HomeItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::string_view itemDescription;
    std::int64_t gemPrice;
    std::int64_t unlockLevel;
};

inline constexpr auto homeItemTypeTable = [] {
    using H = HomeItemType;
    // Neither price nor level rises steadily down the rows: homeAlchemy needs level 85 and stands
    // before homeEnchanting at 65. Code that wants them by level must order them itself.
    return std::array<HomeItemTypeRow, 7>{{
        {H::homeBuild, "homeBuild", "Magical Home", "A shared magical home in every Realm.", 10, 0},
        {H::homeDressingRoom, "homeDressingRoom", "Dressing Room", "These rooms allow player personalization.", 50, 3},
        {H::homePlumbing, "homePlumbing", "Drinks Room", "These rooms provide unlimited drinking water.", 100, 10},
        {H::homeWorship, "homeWorship", "Prayer Room", "These rooms replenish any lost health.", 300, 60},
        {H::homeAlchemy, "homeAlchemy", "Alchemy Room", "These rooms allow potion creation.", 450, 85},
        {H::homeEnchanting, "homeEnchanting", "Enchanting Room", "These rooms allows Enchant Recharging for a fee.",
         325, 65},
        {H::homeActiveQuests, "homeActiveQuests", "Active Quest Room", "These rooms allow you to delete quests.", 200,
         35},
    }};
}();
static_assert(inCaseOrder(homeItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::HomeItemType> {
    // Derived from the table, so a raw value is written once and cannot differ between the two.
    static constexpr auto table = tarnix::rawValuePairs(tarnix::homeItemTypeTable);
};

namespace tarnix {

class HomeItem final : public TypedItem<HomeItemType, homeItemTypeTable> {
public:
    HomeItem(HomeItemType type, std::int64_t count);
    static std::shared_ptr<HomeItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<HomeItem>(coder, homeItemTypeKey, HomeItemType::homeBuild);
    }

    std::optional<HomeItemType> homeItemType() const { return storedType; }

    // Fixed for the home and its rooms alike and given even without a type, so a home item never
    // looks free in coins. The gem price, by contrast, falls back to 0.
    std::int64_t buyPrice() const override { return 999999999; }
    std::int64_t sellPrice() const override { return 0; }
    std::int64_t gemPrice() const override { return fromRow(&Row::gemPrice, 0); }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::home; }
    std::int64_t unlockLevel() const override { return fromRow(&Row::unlockLevel, 0); }

    std::string className() const override { return "tarnix.HomeItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, homeItemTypeKey); }

    // Names the archive entry that encode writes and decode reads; both must keep using this
    // constant.
    static constexpr const char* homeItemTypeKey = "homeItemTypeKey";

private:
    friend TypedItem;
    HomeItem() = default;
};

}
