/*
 * Checks the fighting values of tames, their prices and their saved form. A new tame draws
 * strength and then health from the random source, so scripted numbers make both predictable.
 * Decoding restores the stored values instead, and reads missing ones as zero.
 */
#include "items/ItemClasses.hpp"
#include "ItemsFixture.hpp"
#include "items/TameItem.hpp"
#include "kit/Random.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {

class TameItemTest : public ItemsFixture {};

TEST_F(TameItemTest, strengthIsDrawnBeforeHealthEachFromOneToTwenty)
{
    // Each tame uses two numbers, and each result is the number plus one: 11 and 6 give strength
    // 12 and health 7, then 0 and 19 give the limits 1 and 20. Swapping the two draws would swap
    // the results.
    kit::Random::script({11, 6, 0, 19});
    TameItem first(TameItemType::tame1, 1);
    EXPECT_EQ(first.strength, 12);
    EXPECT_EQ(first.health, 7);
    EXPECT_EQ(first.itemDescription(), "Used for multiplayer PvP fights (Health: 7, Strength: 12)");
    TameItem second(TameItemType::tame3, 1);
    EXPECT_EQ(second.strength, 1);
    EXPECT_EQ(second.health, 20);
    EXPECT_FALSE(second.isFavouriteTame);
}

TEST_F(TameItemTest, pricesAreTheirOwnTable)
{
    EXPECT_EQ(TameItem(TameItemType::tame1, 1).buyPrice(), 151);
    EXPECT_EQ(TameItem(TameItemType::tame1, 1).sellPrice(), 75);
    EXPECT_EQ(TameItem(TameItemType::tame2, 1).displayName(), "Water Lizard");
    EXPECT_EQ(TameItem(TameItemType::tame2, 1).sellPrice(), 101);
    EXPECT_EQ(TameItem(TameItemType::tame3, 1).buyPrice(), 251);
    EXPECT_EQ(TameItem(TameItemType::tame3, 1).sellPrice(), 125);
}

TEST_F(TameItemTest, healthStrengthAndFavouriteAreSavedWithTheTame)
{
    TameItem tame(TameItemType::tame2, 1);
    tame.health = 3;
    tame.strength = 18;
    tame.isFavouriteTame = true;
    auto decoded = testsupport::roundTrip<TameItem>(tame);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->health, 3);
    EXPECT_EQ(decoded->strength, 18);
    EXPECT_TRUE(decoded->isFavouriteTame);

    // An empty archive gives 0, which a draw from 1 to 20 cannot produce, so nothing is drawn
    // again on loading.
    auto bare = testsupport::decodeForged<TameItem>("tarnix.TameItem", [](kit::KeyedArchiver&) {});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->health, 0);
    EXPECT_EQ(bare->strength, 0);
    EXPECT_FALSE(bare->isFavouriteTame);
}

TEST_F(TameItemTest, aTameWithoutTypeIsWorthNothing)
{
    auto tame = testsupport::decodeForged<TameItem>("tarnix.TameItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("tame9", TameItem::tameItemTypeKey);
    });
    ASSERT_TRUE(tame);
    EXPECT_EQ(tame->buyPrice(), 0);
    EXPECT_EQ(tame->sellPrice(), 0);
}

}
