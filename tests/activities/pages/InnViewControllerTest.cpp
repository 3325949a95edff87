// The inn: its price by realm, the offer as heard, and one payment per stay that counts the
// coins again when the player pays.
#include "activities/pages/InnViewController.hpp"

#include "activities/pages/RestPagesFixture.hpp"
#include "activities/pages/SleepViewController.hpp"
#include "kit/NavigationItem.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {
namespace {

class InnViewControllerTest : public RestPagesFixture {
protected:
    // Changes the shared player's location in place. It has to run before the inn is opened,
    // because the map index decides the price: 100 on map 0, 1000 on map 1 and 10000 on map 2.
    static void standAt(std::int64_t mapIndex, std::int64_t row, std::int64_t column)
    {
        auto& location = *Player::shared().location;
        location.mapIndex = mapIndex;
        location.rowIndex = row;
        location.columnIndex = column;
    }
};

// The part of the offer that does not depend on the coins. The tests turn it into a std::string
// before adding the rest, since two character pointers cannot be joined with a plus.
constexpr const char* intro =
    "Save this location, so whenever you lose all your health you will wake up here \n(rather than back at the start)";

}

// 999 coins are one short of the second realm's 1000, so the pay button is missing and leaving
// costs nothing.
TEST_F(InnViewControllerTest, tooFewCoinsOffersOnlyLeaving)
{
    standAt(1, 5, 6);
    give(SpecialItemType::coin, 999);
    open<InnViewController>();
    const auto all = screen->screen();
    EXPECT_EQ(all.front(), "Inn, heading");
    EXPECT_TRUE(screen->has(std::string(intro) + "\n\nAfraid you only have 999 Silver Coins, but need 1000"));
    EXPECT_FALSE(screen->has("Pay 1000 to save location"));
    ASSERT_TRUE(screen->tap("Leave Inn"));
    screen->runPending();
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(owned("coin"), 999);
}

// Follows one paid stay from the offer to waking. Owning exactly the price must be enough, so the
// comparison with the price includes equality.
TEST_F(InnViewControllerTest, payingExactlyTheFirstRealmsPriceSavesTheSquareAndSleepsOnce)
{
    standAt(0, 12, 13);
    give(SpecialItemType::coin, 100);
    const auto xp = stats().xp;
    auto inn = open<InnViewController>();
    EXPECT_TRUE(screen->has(std::string(intro) + "\n\nSimply pay 100 Silver Coins of the 100 you own."));
    ASSERT_TRUE(screen->tap("Pay 100 to save location"));
    screen->runPending();
    // Must neither charge again nor open a second sleeping page. A repeat would show as ten
    // experience instead of five, or as a fourth page on the stack.
    inn->sleepButtonPressed();   // a second press on the same visit
    screen->runPending();
    EXPECT_FALSE(inventory().ownsItem("coin"));
    EXPECT_EQ(stats().xp, xp + 5);
    const auto saved = PlayerSavedLocation::loadLocation();
    // Map index 0 is stored as map1: the index counts from zero and the map names from one.
    EXPECT_EQ(saved.mapType, MapType::map1);
    EXPECT_EQ(saved.rowIndex, 12);
    EXPECT_EQ(saved.columnIndex, 13);
    ASSERT_EQ(stack->viewControllers().size(), 3u);
    auto* sleep = dynamic_cast<SleepViewController*>(top());
    ASSERT_NE(sleep, nullptr);
    EXPECT_TRUE(sleep->isJustSavedLocation);
    EXPECT_TRUE(sleep->navigationItem().hidesBackButton());

    ASSERT_TRUE(screen->adjust("Dreams", 2));
    ASSERT_TRUE(screen->tap("Sleep (+20% stamina)"));
    // Two dreams take 0.4 s. The quicker pace belongs to a paid stay, as the same sleep without
    // the inn takes 0.75 s a dream.
    screen->advance(0.41);   // 0.2 s a dream after paying
    // Waking leaves the sleeping page and the inn together, not just the page on top.
    EXPECT_TRUE(isBackAtOpener());
    // Payment and sleep share one journal line, with the price written as an item whose count is
    // negative.
    EXPECT_EQ(lastJournalLine(),
              PlayerJournal::textWithGains("Saved location & slept through 2 dreams",
                                           std::vector<StatImpact>{{StatType::stamina, 20}},
                                           std::vector<std::shared_ptr<Item>>{std::make_shared<SpecialItem>(SpecialItemType::coin, -100)}));
}

TEST_F(InnViewControllerTest, coinsSpentSinceTheOfferAreNotTakenAndTheShortfallIsSaid)
{
    standAt(2, 0, 0);
    give(SpecialItemType::coin, 10000);
    open<InnViewController>();
    // Lowers the coins behind the open page, whose button still offers the old price. Pressing it
    // must count again: 400 is below 10000, so nothing is taken and the inn stays open.
    inventory().firstOwnedItem("coin")->setCount(400);
    ASSERT_TRUE(screen->tap("Pay 10000 to save location"));
    screen->runPending();
    EXPECT_EQ(owned("coin"), 400);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_FALSE(screen->has("Pay 10000 to save location"));
    // Said exactly once, so a listener hears why the button went away without a repeat.
    EXPECT_EQ(countOf(screen->announcements(), "Afraid you only have 400 Silver Coins, but need 10000"), 1);
}

}
