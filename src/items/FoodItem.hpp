/*
 * Describes each food in one table row with prices, a place in the sort order and a text. FoodItem
 * reads the row of its stored type and adds no state. The nourishment figures appear here only as
 * words in the description, so a change to what a food provides must be made in this text as well
 * as where the effect is applied. A free displayName serves callers that have a type but no item.
 */
#pragma once
// The food and water the player eats and drinks, the seasonal super foods among them.
#include "items/TypedItem.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnix {

// The order here must match the rows of the table, but it does not set the sort order, which has
// its own column.
enum class FoodItemType {
    water,
    berry,
    meat,
    sushi,
    sashimi,
    aloeVeraJuice,
    cactusFruit,
    neverFruit,
    superFood1,
    superFood2,
    superFood3,
    superFood4,
    superFood5,
    superFood6,
};

struct FoodItemTypeRow {
    FoodItemType type;
    std::string_view rawValue;
    std::string_view displayName;
    std::int64_t buyPrice;
    std::int64_t sellPrice;
    // Fractions let a food be placed between two others without renumbering: sashimi at 3.5 falls
    // between aloeVeraJuice at 3.0 and sushi at 4.0.
    float sortOrder;
    std::string_view itemDescription;
};

inline constexpr auto foodItemTypeTable = [] {
    using F = FoodItemType;
    // Shared by the six super food rows, so an edit here changes the description of them all.
    // Those rows also share the sort value 1.0, which leaves their order among themselves open.
    constexpr std::string_view superFood = "Each provides 40 food & 60.0 health";
    return std::array<FoodItemTypeRow, 14>{{
        {F::water, "water", "Water", 9, 4, 0.0f, "Each provides 3 points of water to keep you hydrated"},
        {F::berry, "berry", "Berries", 3, 1, 6.0f, "Each provides 2 food & 0.5 health"},
        {F::meat, "meat", "Meat", 5, 2, 5.0f, "Each provides 5 food & 1.0 health"},
        {F::sushi, "sushi", "Sushi", 7, 3, 4.0f, "Each provides 15 food & 2.0 health"},
        {F::sashimi, "sashimi", "Sashimi", 8, 4, 3.5f, "Each provides 16 food, 2.0 health & 1 water"},
        {F::aloeVeraJuice, "aloeVeraJuice", "Aloe gel", 9, 4, 3.0f, "Each provides 1 food & 3.0 health"},
        {F::cactusFruit, "cactusFruit", "Cactus fruit", 11, 5, 2.0f, "Each provides 2 food & 4.0 health"},
        {F::neverFruit, "neverFruit", "Never fruit", 15, 6, 1.5f, "Each provides 3 food, 5.0 health & 3 water"},
        {F::superFood1, "superFood1", "Christmas Mince Pies", 75, 50, 1.0f, superFood},
        {F::superFood2, "superFood2", "Halloween Pumpkins", 75, 50, 1.0f, superFood},
        {F::superFood3, "superFood3", "Barbequed Kebab", 75, 50, 1.0f, superFood},
        {F::superFood4, "superFood4", "Valentines Chocolates", 75, 50, 1.0f, superFood},
        {F::superFood5, "superFood5", "Vegan Sandwich", 75, 50, 1.0f, superFood},
        {F::superFood6, "superFood6", "Birthday Cake", 75, 50, 1.0f, superFood},
    }};
}();
static_assert(inCaseOrder(foodItemTypeTable));

}

template <>
struct kit::EnumTraits<tarnix::FoodItemType> {
    static constexpr auto table = tarnix::rawValuePairs(tarnix::foodItemTypeTable);
};

namespace tarnix {

// Takes a definite type, so it has no fallback name for an unknown one. Inside FoodItem the member
// of the same name hides it, and a call there needs the namespace in front.
std::string displayName(FoodItemType type);

class FoodItem final : public TypedItem<FoodItemType, foodItemTypeTable> {
public:
    FoodItem(FoodItemType type, std::int64_t count);
    static std::shared_ptr<FoodItem> decode(kit::KeyedUnarchiver& coder)
    {
        return decodeKind<FoodItem>(coder, foodItemTypeKey, FoodItemType::berry);
    }

    std::optional<FoodItemType> foodItemType() const { return storedType; }

    // Food without a type still costs and sells for 1, not 0.
    std::int64_t buyPrice() const override { return fromRow(&Row::buyPrice, 1); }
    std::int64_t sellPrice() const override { return fromRow(&Row::sellPrice, 1); }
    std::string itemDescription() const override { return textFromRow(&Row::itemDescription, ""); }
    std::string displayName() const override { return textFromRow(&Row::displayName, unknownItemName); }
    ItemFamily family() const override { return ItemFamily::food; }
    // Uses sortOrderWithoutType when there is no row to read, since 0 is already the place of
    // water.
    float sortOrder() const override { return fromRow(&Row::sortOrder, sortOrderWithoutType); }

    std::string className() const override { return "tarnix.FoodItem"; }
    void encode(kit::KeyedArchiver& coder) const override { encodeWithType(coder, foodItemTypeKey); }

    static constexpr const char* foodItemTypeKey = "foodItemTypeKey";

private:
    friend TypedItem;
    FoodItem() = default;
};

}
