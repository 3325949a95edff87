/*
 * Checks enchantment rings, which carry state of their own besides the type: a power drawn at
 * random on construction and a number of charges. Scripted random numbers make the drawn power
 * predictable, a round trip shows that both values survive archiving, and forged archives show
 * what a ring reads when its keys are absent or its type is unknown. Prices follow the power, so
 * several tests check them together.
 */
#include "items/EnchantmentItem.hpp"
#include "items/ItemClasses.hpp"
#include "ItemsFixture.hpp"
#include "kit/Random.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {

class EnchantmentItemTest : public ItemsFixture {};

TEST_F(EnchantmentItemTest, aNewRingDrawsItsPowerAndIsFullyCharged)
{
    // Each construction below takes the next scripted number, so the order of the three rings
    // matters. Power is the draw plus one: 0 gives 1, 99 gives 100 and 36 gives 37, which pins
    // both ends of the range 1 to 100.
    kit::Random::script({0, 99, 36});
    EXPECT_EQ(EnchantmentItem(EnchantmentItemType::enchant1, 1).power, 1);
    EXPECT_EQ(EnchantmentItem(EnchantmentItemType::enchant2, 1).power, 100);
    EnchantmentItem ring(EnchantmentItemType::enchant3, 1);
    EXPECT_EQ(ring.power, 37);
    EXPECT_EQ(ring.charges, 100);
    // The buy price is 100 times the power, 37 * 100 = 3700, and the sell price is half of that.
    EXPECT_EQ(ring.buyPrice(), 3700);
    EXPECT_EQ(ring.sellPrice(), 1850);
    EXPECT_EQ(ring.gemPrice(), 250);
    EXPECT_EQ(ring.unlockLevel(), 0);
    EXPECT_FALSE(ring.isStackable());
}

TEST_F(EnchantmentItemTest, eachRingServesItsOwnActivity)
{
    EnchantmentItem melee(EnchantmentItemType::enchant1, 1);
    EnchantmentItem rod(EnchantmentItemType::enchant2, 1);
    EnchantmentItem hand(EnchantmentItemType::enchant3, 1);
    EXPECT_EQ(melee.displayName(), "Melee Enchant");
    EXPECT_EQ(melee.itemDescription(), "Ring that increases any Melee Weapon's Critical Hits");
    EXPECT_EQ(melee.useCategory(), ItemUseCategory::combat);
    EXPECT_EQ(rod.displayName(), "Rod Enchant");
    EXPECT_EQ(rod.itemDescription(), "Ring that increases Fishing Rod's Critical Casts");
    EXPECT_EQ(rod.useCategory(), ItemUseCategory::gathering);
    EXPECT_EQ(hand.itemDescription(), "Ring that increases Gathering's Critical Gathers");
    EXPECT_EQ(hand.useCategory(), ItemUseCategory::gathering);
    // Only the relative order is fixed here, so the sort values may change as long as melee comes
    // before rod and rod before hand.
    EXPECT_LT(melee.sortOrder(), rod.sortOrder());
    EXPECT_LT(rod.sortOrder(), hand.sortOrder());
}

TEST_F(EnchantmentItemTest, powerAndChargesTravelWithTheRing)
{
    EnchantmentItem ring(EnchantmentItemType::enchant2, 1);
    ring.power = 64;
    // Differs from the 100 charges of a new ring, so a decoder that refilled the ring would be
    // caught.
    ring.charges = 3;
    auto decoded = testsupport::roundTrip<EnchantmentItem>(ring);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->power, 64);
    EXPECT_EQ(decoded->charges, 3);
}

TEST_F(EnchantmentItemTest, missingPowerAndChargesReadAsZero)
{
    auto ring = testsupport::decodeForged<EnchantmentItem>("tarnix.EnchantmentItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("enchant2", EnchantmentItem::enchantmentItemTypeKey);
    });
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->power, 0);
    EXPECT_EQ(ring->charges, 0);
    // Follows from the missing power: 100 * 0 = 0.
    EXPECT_EQ(ring->buyPrice(), 0);
    EXPECT_EQ(ring->sellPrice(), 0);
}

TEST_F(EnchantmentItemTest, aRingWithoutTypeSortsLastAndHasNoGemPrice)
{
    auto ring = testsupport::decodeForged<EnchantmentItem>("tarnix.EnchantmentItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("enchant4", EnchantmentItem::enchantmentItemTypeKey);
        coder.encodeInteger(50, EnchantmentItem::enchantmentKeys.power);
    });
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->gemPrice(), 0);
    EXPECT_EQ(ring->sortOrder(), 99.0f);
    EXPECT_EQ(ring->unlockLevel(), 0);
    // The buy price needs no type, only the power: 50 * 100 = 5000. The gem price does depend on
    // the type and drops to 0.
    EXPECT_EQ(ring->buyPrice(), 5000);
}

}
