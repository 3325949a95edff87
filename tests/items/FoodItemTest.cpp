/*
 * Checks the prices, sort order and description text of a sample of foods, then the fallbacks for
 * food with an unrecognised type. Unlike shields and clothing, such food keeps a price of 1
 * instead of 0.
 */
#include "items/FoodItem.hpp"
#include "items/ItemClasses.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

TEST(FoodItem, namesPricesOrderAndWhatEachProvides)
{
    using F = FoodItemType;
    // The descriptions leave out what a food does not provide, so Berries mention no water. Health
    // is written with one decimal while food and water are whole numbers, and "&" stands before
    // the last part.
    for (auto [type, name, buy, sell, sort, description] :
         std::vector<std::tuple<F, std::string, std::int64_t, std::int64_t, float, std::string>>{
             {F::water, "Water", 9, 4, 0.0f, "Each provides 3 points of water to keep you hydrated"},
             {F::berry, "Berries", 3, 1, 6.0f, "Each provides 2 food & 0.5 health"},
             {F::sashimi, "Sashimi", 8, 4, 3.5f, "Each provides 16 food, 2.0 health & 1 water"},
             {F::aloeVeraJuice, "Aloe gel", 9, 4, 3.0f, "Each provides 1 food & 3.0 health"},
             {F::neverFruit, "Never fruit", 15, 6, 1.5f, "Each provides 3 food, 5.0 health & 3 water"},
             {F::superFood4, "Valentines Chocolates", 75, 50, 1.0f, "Each provides 40 food & 60.0 health"},
             {F::superFood6, "Birthday Cake", 75, 50, 1.0f, "Each provides 40 food & 60.0 health"},
         }) {
        SCOPED_TRACE(name);
        FoodItem food(type, 1);
        EXPECT_EQ(food.displayName(), name);
        EXPECT_EQ(food.buyPrice(), buy);
        EXPECT_EQ(food.sellPrice(), sell);
        EXPECT_EQ(food.sortOrder(), sort);
        EXPECT_EQ(food.itemDescription(), description);
        // One gem price holds for every row, so it has no column.
        EXPECT_EQ(food.gemPrice(), 999);
        EXPECT_TRUE(food.isStackable());
    }
}

TEST(FoodItem, foodWithoutTypeTradesForOneAndSortsLast)
{
    registerItemClasses();
    auto food = testsupport::decodeForged<FoodItem>("tarnix.FoodItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("pizza", FoodItem::foodItemTypeKey);
    });
    ASSERT_TRUE(food);
    EXPECT_EQ(food->buyPrice(), 1);
    EXPECT_EQ(food->sellPrice(), 1);
    // 99 lies beyond the largest sort value in the table above, 6.0 for Berries, which puts
    // untyped food after them.
    EXPECT_EQ(food->sortOrder(), 99.0f);
    EXPECT_EQ(food->itemDescription(), "");
}

}
