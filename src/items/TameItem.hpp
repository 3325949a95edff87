/*
 * Describes the tames through a table for what depends on the type (names and prices) and through
 * fields for what differs from piece to piece. TypedItem answers the table look-ups, with 0 or
 * unknownItemName for a tame without type. The piece's own values are archived beside the type, so
 * a reloaded tame keeps what was drawn for it.
 */
#pragma once
// Tamed creatures that fight other players' tames. Each piece has its own health and
// strength, drawn when it is made.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The number of a case is its row index in tameItemTypeTable, so both lists must keep the same
// order.
enum class TameItemType { tame1, tame2, tame3 };

struct TameItemTypeRow {
    TameItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
};

inline constexpr auto tameItemTypeTable = [] {
    using T = TameItemType;
    return std::array<TameItemTypeRow, 3>{{
        {T::tame1, "tame1", "Wood Critter", 151, 75},
        {T::tame2, "tame2", "Water Lizard", 201, 101},
        {T::tame3, "tame3", "Fire Reptile", 251, 125},
    }};
}();
// Stops the build when a row is out of place; otherwise tame2 could show the name and price of
// tame3.
static_assert(inCaseOrder(tameItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::TameItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::tameItemTypeTable);
};

namespace tarnix {

class TameItem final : public TypedItem<TameItemType, tameItemTypeTable> {
public:
    // Draws strength, then health, each 1 to 20.
    TameItem(TameItemType type, std::int64_t count);
    static std::shared_ptr<TameItem> decode(kit::KeyedUnarchiver& coder);

    std::optional<TameItemType> tameItemType() const { return storedType; }

    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 0); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 0); }
    std::string itemDescription() const override;
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::tames; }

    std::string className() const override { return "tarnix.TameItem"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // These zeros last only until decode fills them in; the public constructor draws its own
    // values.
    std::int64_t health = 0;
    std::int64_t strength = 0;
    bool isFavouriteTame = false;                   // the one that fights in player matches

    static constexpr const char* tameItemTypeKey = "tameItemTypeKey";
    static constexpr const char* tameHealthKey = "tameHealthKey";
    static constexpr const char* tameStrengthKey = "tameStrengthKey";
    static constexpr const char* tameFavouriteKey = "tameFavouriteKey";

private:
    // TypedItem::decodeKind needs the private constructor below, which draws nothing.
    friend TypedItem;
    TameItem() = default;
};

}
