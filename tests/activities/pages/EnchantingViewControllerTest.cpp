// The recharge of empty rings: the list, the prices as heard, refusals by the Spirit Guide,
// and one payment per visit, counted at the press.
#include "activities/pages/EnchantingViewController.hpp"

#include "activities/pages/RestPagesFixture.hpp"
#include "items/EnchantmentItem.hpp"

namespace tarnix {
namespace {

class EnchantingViewControllerTest : public RestPagesFixture {
protected:
    // Returns the same ring that the player owns, so a test can read its charges after the page
    // has changed them.
    static std::shared_ptr<EnchantmentItem> ownRing(EnchantmentItemType type, std::int64_t power, std::int64_t charges)
    {
        auto ring = own(std::make_shared<EnchantmentItem>(type, 1));
        ring->power = power;
        ring->charges = charges;
        return ring;
    }
};

// The row's label as the list reads it out; the numbers must match the ring set up by the test
// that taps it.
constexpr const char* rodRow = "Rod Enchant. Power: 57. Charges: 0";

}

TEST_F(EnchantingViewControllerTest, withoutAnEmptyRingOnlyTheHeaderShows)
{
    // Three charges left keep this ring out of the list, though the player owns it.
    ownRing(EnchantmentItemType::enchant1, 10, 3);
    open<EnchantingViewController>();
    const auto all = screen->screen();
    // Stops the test here if lines are missing, since the checks below index into the list.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[0], "Enchanting, heading");
    EXPECT_NE(all[2].find("You don't own any Enchantments that are currently empty of charge. Come back here when you "
                          "do, to re-charge them."),
              std::string::npos);
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(EnchantingViewControllerTest, tooFewCoinsIsRefusedAndNothingChanges)
{
    auto ring = ownRing(EnchantmentItemType::enchant2, 57, 0);
    // One coin short of the price, to test the exact limit.
    give(SpecialItemType::coin, 99999);
    open<EnchantingViewController>();
    ASSERT_TRUE(screen->tap(rodRow));
    auto* coinsButton = dynamic_cast<CustomButton*>(screen->element("Re-charge selected enchantment using 100,000 Silver Coins"));
    ASSERT_NE(coinsButton, nullptr);
    // An unset value counts as a failure here: the page must have marked the button as not
    // prioritised. The button can still be tapped, and the tap brings the refusal.
    EXPECT_FALSE(coinsButton->isPrioritised.value_or(true));
    ASSERT_TRUE(screen->tap("Re-charge selected enchantment using 100,000 Silver Coins"));
    EXPECT_EQ(guideSays(), "You do not own enough coins to recharge this item. Please use gems instead.");
    EXPECT_EQ(owned("coin"), 99999);
    EXPECT_EQ(ring->charges, 0);
}

TEST_F(EnchantingViewControllerTest, exactlyFortyFiveGemsRechargeOnceAndCloseThePage)
{
    ownRing(EnchantmentItemType::enchant1, 5, 2);
    // A ring below zero counts as empty too, so empty means zero or fewer charges.
    auto ring = ownRing(EnchantmentItemType::enchant3, 80, -3);
    give(SpecialItemType::gem, 45);
    auto page = open<EnchantingViewController>();
    ASSERT_EQ(page->emptyOwnedEnchantments.size(), 1u);
    // Nothing is selected yet, so the press gets a message and costs no gems.
    page->rechargeWithGemsButtonPressed();
    EXPECT_EQ(guideSays(), "Please select an empty enchantment in the list, before trying to recharge one.");
    closeGuide();
    ASSERT_TRUE(screen->tap("Hand Enchant. Power: 80. Charges: -3"));
    EXPECT_TRUE(screen->has("Re-charge an enchant with 100,000 Silver Coins or 45 Golden Gems:"));
    ASSERT_TRUE(screen->tap("Re-charge selected enchantment using 45 Golden Gems"));
    // Pays for another recharge, so that the second press is not refused merely for want of gems.
    give(SpecialItemType::gem, 45);
    page->rechargeWithGemsButtonPressed();   // a second press on the same visit
    // The charges are set to 100 and not added to the old -3, which would give 97.
    EXPECT_EQ(ring->charges, 100);
    // 45 were spent and 45 given again; a second payment would leave 0.
    EXPECT_EQ(owned("gem"), 45);
    EXPECT_EQ(lastJournalLine(), "Re-charged Hand Enchant");
    EXPECT_EQ(countOf(screen->announcements(), "Re-charged Hand Enchant"), 1);
    // The page closes by itself between 0.4 and 0.6 seconds after the recharge.
    screen->advance(0.4);
    EXPECT_FALSE(isBackAtOpener());
    screen->advance(0.2);
    EXPECT_TRUE(isBackAtOpener());
}

}
