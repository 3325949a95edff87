// The eating pop-up as a player with a screen reader meets it: bites by tap and by hold,
// what it says when the food runs out or the player is full, and what it tells its page.
#include "state/pages/EatFoodPopupView.hpp"

#include "items/FoodItem.hpp"
#include "kit/Audio.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/StatsProgressView.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// The inventory page's part: it holds the pop-up and hears from it.
class FeedingPage final : public kit::ViewController, public EatFoodPopupViewDelegate {
public:
    void viewDidLoad() override
    {
        // The page keeps a plain pointer, which stays null until viewDidLoad has run, so nothing
        // may reach for the pop-up before the view is loaded.
        popup = view().addNew<EatFoodPopupView>();
        // Without this link the pop-up would have no one to tell, and reloads and closings would
        // stay as they began.
        popup->delegate = this;
    }
    void reloadInventory() override { ++reloads; }
    void eatFoodPopupClosed(bool isConsumed) override { closings.push_back(isConsumed); }

    EatFoodPopupView* popup = nullptr;
    int reloads = 0;
    // One entry per closing, in order, so a test sees both how often the pop-up closed and whether
    // it reported food as consumed.
    std::vector<bool> closings;
};

class EatFoodPopupViewTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        // Sound names count as existing here, so the tests can look up what was played by name.
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        // The driver must be made before show() is used, as nothing else here gets the page to
        // load its view and create the pop-up.
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
    }
    void TearDown() override
    {
        // The driver goes before the base fixture tears down the state its page was reading.
        screen.reset();
        StateFixture::TearDown();
    }

    static Stats& stats() { return *Player::shared().stats; }
    static void setStats(std::int64_t food, std::int64_t water, std::int64_t health)
    {
        stats().food->setValue(food);
        stats().water->setValue(water);
        stats().health->setValue(health);
    }
    // Stocks the inventory, then configures the pop-up with a separate item whose count is 1. The
    // amount the pop-up speaks and the size of the bite therefore come from the inventory, not
    // from the item handed over: 12 berries read as "You own 12" although that item says 1.
    void show(FoodItemType type, std::int64_t owned)
    {
        page->popup->hidden = false;   // the inventory page shows it again
        if (owned > 0) inventory().addItem(std::make_shared<FoodItem>(type, owned), owned);
        page->popup->configure(std::make_shared<FoodItem>(type, 1));
    }
    // An item with no entry in the inventory counts as 0, so a used-up stack can be compared as a
    // number.
    static std::int64_t owned(const char* itemId)
    {
        auto entry = Player::shared().inventory->firstOwnedItem(itemId);
        return entry ? entry->count() : 0;
    }

    std::shared_ptr<FeedingPage> page = std::make_shared<FeedingPage>();
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(EatFoodPopupViewTest, tappingEatsTwelveBerriesInThreeBitesUntilNoneAreLeft)
{
    setStats(0, 100, 50);
    show(FoodItemType::berry, 12);
    EXPECT_TRUE(screen->has("You own 12 Berries."));
    EXPECT_TRUE(screen->has("Each provides 2 food & 0.5 health"));
    EXPECT_TRUE(screen->has("Close consume Berries pop-up."));
    EXPECT_TRUE(screen->has("Current food levels"));
    EXPECT_EQ(page->popup->eatFoodButton->title, "Eat x5 Berries");

    ASSERT_TRUE(screen->tap("Eat 5 Berries"));
    EXPECT_TRUE(screen->has("You own 7 Berries."));
    // Five berries at 2 food each give 10 of 100.
    EXPECT_EQ(page->popup->foodProgressView->progress(), 0.1);
    ASSERT_TRUE(screen->tap("Eat 5 Berries"));
    EXPECT_TRUE(screen->has("You own 2 Berries."));
    ASSERT_TRUE(screen->tap("Eat 5 Berries"));   // the button keeps the bite it was shown with
    EXPECT_TRUE(screen->has("You own 0 Berries."));
    EXPECT_TRUE(screen->has("No more Berries to consume"));
    EXPECT_FALSE(screen->has("Eat 5 Berries"));
    EXPECT_FALSE(screen->has(EatFoodPopupView::holdInstructions));
    // Three bites have been taken by now, so the page is not asked to reload for each one.
    EXPECT_EQ(page->reloads, 1);
    // The last bite is cut to the 2 berries left: 12 × 2 = 24 food, where three full bites would
    // have given 30.
    EXPECT_EQ(stats().food->storedValue(), 24);
    EXPECT_EQ(stats().xp, 2);
    EXPECT_TRUE(page->popup->closeButton->isPrioritised.value_or(false));

    ASSERT_TRUE(screen->tap("Close consume Berries pop-up."));
    EXPECT_EQ(page->closings, std::vector<bool>{true});
    EXPECT_TRUE(page->popup->hidden);
}

// Two cases that differ in what is left over: the first fills water with 5 of 10 units still
// owned, the second uses up the stock and fills water in the same bite. When both happen at once,
// the message about running out wins.
TEST_F(EatFoodPopupViewTest, runningOutIsToldBeforeBeingFull)
{
    setStats(0, 90, 100);
    show(FoodItemType::water, 10);
    EXPECT_EQ(page->popup->eatFoodButton->title, "Drink x5 Water");
    ASSERT_TRUE(screen->tap("Drink 5 Water"));
    EXPECT_TRUE(screen->has("Can't consume any more Water. You're full."));
    EXPECT_FALSE(screen->has("Drink 5 Water"));
    EXPECT_EQ(kit::Audio::events().back().name, "sonavel_good");

    // The reset clears the 5 units left from the first case, so the 3 added next are the whole
    // stock and the button offers 3 instead of 5.
    Player::shared().reset();
    setStats(0, 99, 100);
    show(FoodItemType::water, 3);
    ASSERT_TRUE(screen->tap("Drink 3 Water"));
    // Water is capped at its maximum, however much three units would add to 99.
    EXPECT_EQ(stats().water->storedValue(), 100);
    EXPECT_TRUE(screen->has("No more Water to consume"));
}

TEST_F(EatFoodPopupViewTest, aFullPlayerIsToldAtOnceAndTheFoodStillBecomesTheBattleFood)
{
    // Water still has room, yet meat is refused: only the stats a food feeds decide whether the
    // player is full for it.
    setStats(100, 50, 100);
    show(FoodItemType::meat, 4);
    EXPECT_TRUE(screen->has("Can't consume any more Meat. You're full."));
    EXPECT_FALSE(screen->has("Eat 4 Meat"));
    // The choice of battle food is made on showing the pop-up, without a bite, and is saved as the
    // position of the type among the enum's cases.
    EXPECT_EQ(inventory().battleFoodIndex, static_cast<std::int64_t>(kit::casePosition(FoodItemType::meat)));
    EXPECT_TRUE(kit::Audio::events().empty());

    ASSERT_TRUE(screen->tap("Close consume Meat pop-up."));
    // Nothing was eaten since the pop-up was shown, so the closing reports false.
    EXPECT_EQ(page->closings, std::vector<bool>{false});

    // Sashimi also gives water, so the same player can still eat it.
    show(FoodItemType::sashimi, 2);
    EXPECT_TRUE(screen->has("Eat 2 Sashimi"));
}

TEST_F(EatFoodPopupViewTest, holdingEatsEveryFewTenthsUntilLetGo)
{
    setStats(0, 100, 50);
    show(FoodItemType::meat, 40);
    ASSERT_TRUE(screen->beginLongPress("Eat 5 Meat"));
    screen->advance(0.5);                     // the hold is recognised
    // Recognising the hold takes no bite by itself; the first comes one timer interval later.
    EXPECT_EQ(owned("meat"), 40);
    screen->advance(0.9);                     // three ticks
    // Ticks come every 0.3 seconds and take 5 each: 40 - 15 = 25.
    EXPECT_EQ(owned("meat"), 25);
    ASSERT_TRUE(screen->endLongPress("Eat 5 Meat"));
    EXPECT_EQ(page->popup->eatTimer, nullptr);
    // Three more seconds would hold ten ticks, enough to finish the 25 left if the timer were
    // still running.
    screen->advance(3);
    EXPECT_EQ(owned("meat"), 25);
}

TEST_F(EatFoodPopupViewTest, theHoldStopsWhenFoodRunsOutWhenFullWhenClosedAndWhenHidden)
{
    setStats(0, 100, 50);
    show(FoodItemType::meat, 7);
    ASSERT_TRUE(screen->beginLongPress("Eat 5 Meat"));
    // After 0.5 for recognition, 0.7 is left for two ticks: the first takes 5, the second only the
    // remaining 2.
    screen->advance(1.2);
    EXPECT_EQ(owned("meat"), 0);
    EXPECT_EQ(page->popup->eatTimer, nullptr);
    // The press is still down although eating has stopped, so it is ended before the next one
    // begins.
    ASSERT_TRUE(screen->endLongPress("Eat 5 Meat"));

    // Full: sushi fills food 15 a unit.
    setStats(0, 100, 100);
    show(FoodItemType::sushi, 20);
    ASSERT_TRUE(screen->beginLongPress("Eat 5 Sushi"));
    // The second after recognition has time for three ticks, but 5 × 15 = 75 and the second bite
    // passes 100, so only two are taken and 10 of the 20 stay.
    screen->advance(1.5);
    EXPECT_EQ(owned("sushi"), 10);
    EXPECT_EQ(page->popup->eatTimer, nullptr);
    EXPECT_TRUE(screen->has("Can't consume any more Sushi. You're full."));
    ASSERT_TRUE(screen->endLongPress("Eat 5 Sushi"));

    setStats(0, 100, 50);
    show(FoodItemType::cactusFruit, 50);
    ASSERT_TRUE(screen->beginLongPress("Eat 5 Cactus fruit"));
    // Exactly one tick fits, 50 to 45, before the pop-up is closed with the press still down.
    screen->advance(0.8);
    page->popup->close();
    screen->advance(3);
    EXPECT_EQ(owned("cactusFruit"), 45);
    EXPECT_EQ(page->popup->eatTimer, nullptr);
    ASSERT_TRUE(screen->endLongPress("Eat 5 Cactus fruit"));

    show(FoodItemType::berry, 50);
    ASSERT_TRUE(screen->beginLongPress("Eat 5 Berries"));
    screen->advance(0.8);
    page->popup->hidden = true;               // the page hid it without closing it
    screen->advance(3);
    EXPECT_EQ(owned("berry"), 45);
    EXPECT_EQ(page->popup->eatTimer, nullptr);
}

}
