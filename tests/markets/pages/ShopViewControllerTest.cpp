// The gem shop as a player hears it: the gems owned, a purchase confirmed by the Spirit Guide,
// too few gems, and the one scroll to the pack it was opened at.
#include "markets/pages/ShopViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "markets/GemShop.hpp"
#include "markets/pages/MarketPagesFixture.hpp"

namespace tarnix {
namespace {

// Drives the gem shop through its buy buttons and the guide's panel, then checks gems, goods and
// journal. A tap on a pack raises a question or a refusal, and the trade itself waits for the
// panel's button. Several tests change the gems while a page or panel is open, to show that the
// count is taken again at that moment. The prices in these labels, 75 and 3, are the ones the gem
// counts below are built around.
const char* const advancedFood = "Buy Food health pack (advanced) for 75 Gems";
const char* const coinPack = "Buy Silver Coins pack for 3 Gems";

class ShopViewControllerTest : public MarketPagesFixture {
protected:
    std::shared_ptr<ShopViewController> openShop() { return open<ShopViewController>(); }
    static std::int64_t gems() { return GemShop::ownedGems(inventory()); }
    // The label has to name an element on the screen now. The cast is to a reference, so an
    // element of another type throws instead of giving null.
    CustomButton& button(const std::string& label) const
    {
        auto* found = screen->element(label);
        EXPECT_NE(found, nullptr) << label;
        return dynamic_cast<CustomButton&>(*found);
    }
};

}

TEST_F(ShopViewControllerTest, exactlyThePriceBuysThePackAndTheCountDropsAtOnce)
{
    give(SpecialItemType::gem, 1500);
    openShop();
    EXPECT_TRUE(shows("You own 1500 Golden Gems"));
    // Leaves 1500 - 1425 = 75 gems, exactly the price, while the page still shows the count it
    // opened with. The purchase has to go by the inventory, and the label must read 0 afterwards.
    inventory().removeItem(std::make_shared<SpecialItem>(SpecialItemType::gem, 1), 1425);
    ASSERT_TRUE(screen->tap(advancedFood));
    EXPECT_EQ(guideSays(), "Buy Food health pack (advanced)?");
    ASSERT_TRUE(screen->tap("Buy"));
    screen->advance(1);
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(owned("neverFruit"), 150);
    EXPECT_TRUE(shows("You own 0 Golden Gems"));
    EXPECT_EQ(journalLines().size(), 1u);
}

// 74 gems are one short of 75, so the panel refuses without offering to buy. The coin pack at 3 is
// affordable, so there it is the cancelling that keeps the gems.
TEST_F(ShopViewControllerTest, oneGemShortShowsTheNotEnoughPanelAndCancelChangesNothing)
{
    give(SpecialItemType::gem, 74);
    openShop();
    ASSERT_TRUE(screen->tap(advancedFood));
    EXPECT_EQ(guideSays(), "You need more Golden Gems to buy this pack.");
    ASSERT_TRUE(screen->tap("Ok"));
    screen->advance(1);
    ASSERT_TRUE(screen->tap(coinPack));
    ASSERT_TRUE(screen->tap("Cancel"));
    screen->advance(1);
    EXPECT_EQ(gems(), 74);
    EXPECT_EQ(owned("coin"), 0);
    EXPECT_TRUE(journalLines().empty());
}

TEST_F(ShopViewControllerTest, theConfirmationBuysThePackItShowedAfterCountingTheGemsAgain)
{
    give(SpecialItemType::gem, 80);
    auto page = openShop();
    auto& other = button(advancedFood);
    ASSERT_TRUE(screen->tap(coinPack));
    // Another buy button reached while the panel is up does not change what it sells.
    page->purchasePressed(other);
    // The panel was raised for the coin pack, so 80 - 3 = 77 gems remain and 500 coins arrive,
    // with no food.
    ASSERT_TRUE(screen->tap("Buy"));
    screen->advance(1);
    EXPECT_EQ(gems(), 77);
    EXPECT_EQ(owned("coin"), 500);
    EXPECT_EQ(owned("neverFruit"), 0);

    // Gems spent elsewhere while the panel waits: nothing is taken or given.
    ASSERT_TRUE(screen->tap(advancedFood));
    // 77 gems were enough for the question to be asked; 67 are not enough for the 75 it costs, so
    // confirming turns into the refusal.
    inventory().removeItem(std::make_shared<SpecialItem>(SpecialItemType::gem, 1), 10);
    ASSERT_TRUE(screen->tap("Buy"));
    screen->advance(1);
    EXPECT_EQ(gems(), 67);
    EXPECT_EQ(owned("neverFruit"), 0);
    EXPECT_EQ(guideSays(), "You need more Golden Gems to buy this pack.");
}

// The pack is expected at row 1 of section 2. Putting the list back to the top and repeating the
// appearance and layout shows that the scroll doesn't happen again and pull the player away.
TEST_F(ShopViewControllerTest, openedAtAPackItScrollsThereOnceAfterTheFirstDisplay)
{
    ShopContents contents;
    contents.setUpRows();
    PagePresenter(stack.get()).showShop(ShopSection::combatPacks,
                                        ShopContents::rowOf(contents.combatPackRows, CombatPackRow::healthPackB));
    screen->runPending();
    auto* page = dynamic_cast<ShopViewController*>(top());
    ASSERT_NE(page, nullptr);
    const auto target = page->tableView->rectForRow(kit::IndexPath::forRow(1, 2)).minY();
    EXPECT_EQ(page->tableView->contentOffset().y, target);
    EXPECT_TRUE(page->isInitialScrollingComplete);
    page->tableView->setContentOffset({0, 0}, false);
    page->viewWillAppear(false);
    page->tableView->layoutIfNeeded();
    screen->runPending();
    EXPECT_EQ(page->tableView->contentOffset().y, 0);
}

}
