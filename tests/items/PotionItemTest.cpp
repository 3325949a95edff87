/*
 * Checks how a potion turns its stored expiry, in seconds since 1970, into whole minutes left, and
 * what prices, levels and texts its type gives. The tests set the expiry directly, then read it
 * back through minutesRemaining(), which compares it with the current time. The archive tests show
 * that expiry and type are saved separately: a potion whose type cannot be read still keeps its
 * running time and falls back to default prices.
 */
#include "items/ItemClasses.hpp"
#include "ItemsFixture.hpp"
#include "items/PotionItem.hpp"
#include "kit/Date.hpp"
#include "kit/RunLoop.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tarnix {

class PotionItemTest : public ItemsFixture {
protected:
    // Gives the clock reading as plain seconds, the unit potionExpiry is kept in, so tests can add
    // offsets to it.
    static double now() { return kit::Date::now().secondsSince1970; }
};

TEST_F(PotionItemTest, minutesRemainingCountsOnlyWholeMinutesOfAnActivePotion)
{
    PotionItem potion(PotionItemType::potion3, 1);
    EXPECT_EQ(potion.minutesRemaining(), 0);                // never drunk
    // Minutes are rounded down: 90 s gives 1, 59.5 s gives 0, and a past expiry gives 0 rather
    // than a negative number. The 60 s row needs the clock to stand still between setting and
    // reading, or it would already count as 0.
    for (auto [secondsAhead, minutes] : std::vector<std::pair<double, std::int64_t>>{
             {90, 1}, {30, 0}, {-1, 0}, {60, 1}, {59.5, 0}, {7200, 120}}) {
        SCOPED_TRACE(secondsAhead);
        potion.potionExpiry = now() + secondsAhead;
        EXPECT_EQ(potion.minutesRemaining(), minutes);
    }
    potion.potionExpiry = 4.9;                              // below 5 is "not drunk"
    EXPECT_EQ(potion.minutesRemaining(), 0);
}

TEST_F(PotionItemTest, aPotionDrunkAMomentAgoHas59MinutesLeft)
{
    PotionItem potion(PotionItemType::potion2, 1);
    potion.potionExpiry = now() + 3600;
    // Half a second leaves 3599.5 s of the hour, which rounds down to 59 minutes.
    kit::RunLoop::main().advance(0.5);
    EXPECT_EQ(potion.minutesRemaining(), 59);
}

TEST_F(PotionItemTest, pricesLevelsAndTexts)
{
    PotionItem melting(PotionItemType::potion1, 1);
    PotionItem gluttony(PotionItemType::potion2, 1);
    PotionItem invisibility(PotionItemType::potion3, 1);
    EXPECT_EQ(melting.displayName(), "Defence Melting Potion");
    EXPECT_EQ(melting.itemDescription(), "Enemies less able to block.");
    EXPECT_EQ(gluttony.itemDescription(), "Water & food not needed when active.");
    EXPECT_EQ(invisibility.displayName(), "Invisibility Potion");
    EXPECT_EQ(invisibility.itemDescription(), "Enemies stop random attacks");
    EXPECT_EQ(melting.buyPrice(), 10);
    EXPECT_EQ(gluttony.sellPrice(), 3);
    EXPECT_EQ(invisibility.sellPrice(), 4);
    EXPECT_EQ(invisibility.gemPrice(), 200);
    EXPECT_EQ(melting.unlockLevel(), 45);
    EXPECT_EQ(invisibility.unlockLevel(), 55);
    EXPECT_EQ(gluttony.sortOrder(), 1.0f);
    EXPECT_EQ(melting.potionExpiry, 0);
}

TEST_F(PotionItemTest, expiryIsSavedEvenWithoutTypeAndStillCounts)
{
    PotionItem potion(PotionItemType::potion1, 2);
    potion.potionExpiry = now() + 600.25;
    auto decoded = testsupport::roundTrip<PotionItem>(potion);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->potionExpiry, potion.potionExpiry);

    double expiry = now() + 300;
    auto unknown = testsupport::decodeForged<PotionItem>("tarnix.PotionItem", [expiry](kit::KeyedArchiver& coder) {
        // No type has this raw value, so the type is lost while the expiry beside it is still
        // read.
        coder.encodeString("potion4", PotionItem::potionItemTypeKey);
        coder.encodeDouble(expiry, PotionItem::potionExpiryKey);
    });
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->minutesRemaining(), 5);
    EXPECT_EQ(unknown->buyPrice(), 0);
    EXPECT_EQ(unknown->sellPrice(), 0);
    EXPECT_EQ(unknown->gemPrice(), 999);
    EXPECT_EQ(unknown->unlockLevel(), 0);
    EXPECT_EQ(unknown->sortOrder(), 99.0f);
    EXPECT_EQ(unknown->itemDescription(), "");
    // Saving the untyped potion again must not drop its expiry.
    auto again = testsupport::roundTrip<PotionItem>(*unknown);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->potionExpiry, expiry);
}

}
