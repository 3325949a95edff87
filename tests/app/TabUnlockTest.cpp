// The action page unlocks crafting, the inventory and magic as the player earns them: a
// badge on the tab, the flag kept, and a word from the Spirit Guide for crafting and magic.
#include "ShellFixture.hpp"

#include "core/UnlockKeys.hpp"
#include "state/pages/UnconsciousViewController.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "kit/UserDefaults.hpp"
#include "state/Stats.hpp"
#include "state/pages/ThirstHungerController.hpp"
#include "support/ScreenDriver.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

namespace {

// Launches the game for every test and keeps a driver on its window. Tests change the player's
// state directly, then bring the action page back with revisitActionPage, since its appearing is
// what grants the unlocks.
class TabUnlockTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The launch has to come before the driver is made, since the driver works on the running
        // application.
        launch();
        screen = std::make_unique<kit::testing::ScreenDriver>(application());
    }
    void TearDown() override
    {
        // The driver goes before the base class tears down the game it is driving.
        screen.reset();
        ShellTest::TearDown();
    }

    // Leaves the action page for the Camp and comes back, so that it appears again.
    void revisitActionPage()
    {
        // Tapping the tab already shown would not make its page appear again, so another tab has
        // to come first. Visiting the Camp also clears its badge, so a badge found there
        // afterwards was set on the way back.
        ASSERT_TRUE(screen->tapTab(4));
        ASSERT_TRUE(screen->tapTab(0));
        screen->advance(1);   // lets any guide panel finish sliding in
    }

    // One entry per tab in the bar's present order, with an empty optional where there is no
    // badge.
    std::vector<std::optional<std::string>> badges()
    {
        std::vector<std::optional<std::string>> values;
        for (const auto& tab : tabs().viewControllers()) values.push_back(tab->tabBarItem().badgeValue());
        return values;
    }
    // Asks whether the key is stored at all, not whether it holds true.
    static bool flagSet(const char* key) { return kit::UserDefaults::standard().hasValue(key); }
    // Passes the item's own count as the amount, so a stone item made with 2 is added as 2.
    static void own(std::shared_ptr<tarnix::Item> item) { tarnix::Player::shared().inventory->addItem(item, item->count()); }

    // Only the beginnings of the spoken panels, so they are matched as substrings.
    static constexpr const char* craftingMessage = "Spirit Guide appears saying: You've Unlocked Crafting section";
    static constexpr const char* magicMessage = "Spirit Guide appears saying: Magic Unlocked!";

    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

const std::optional<std::string> none;

}

TEST_F(TabUnlockTest, aFirstResourceUnlocksCraftingAndItsMessageLeadsThere)
{
    // A visit with nothing gathered comes first, so that the flag found later must come from the
    // stones.
    revisitActionPage();
    EXPECT_FALSE(flagSet(tarnix::craftTabUnlockedKey));

    own(std::make_shared<tarnix::ResourceItem>(tarnix::ResourceItemType::stone, 2));
    revisitActionPage();
    EXPECT_TRUE(flagSet(tarnix::craftTabUnlockedKey));
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{none, "1", none, none, none}));
    EXPECT_THAT(screen->screen(), Contains(HasSubstr(craftingMessage)));

    // The message's button selects the crafting tab, which clears the badge just as a tap on the
    // tab does. A vector built with only a size of 5 holds five empty optionals, meaning no badge
    // anywhere.
    ASSERT_TRUE(screen->tap("Visit Crafting tab"));
    screen->advance(1);
    EXPECT_EQ(tabs().selectedIndex(), 1);
    EXPECT_EQ(badges(), std::vector<std::optional<std::string>>(5));
    EXPECT_THAT(screen->screen(), Contains(HasSubstr("Craftable items appear in the list.")));   // no lock

    // Once unlocked, another resource changes nothing.
    own(std::make_shared<tarnix::ResourceItem>(tarnix::ResourceItemType::wood, 1));
    revisitActionPage();
    EXPECT_EQ(badges(), std::vector<std::optional<std::string>>(5));
    EXPECT_THAT(screen->screen(), Not(Contains(HasSubstr(craftingMessage))));
}

TEST_F(TabUnlockTest, onlyABerryUnlocksTheInventoryAndSilently)
{
    // Water is a FoodItem as well, so this shows that the kind of food decides and not the class.
    own(std::make_shared<tarnix::FoodItem>(tarnix::FoodItemType::water, 3));
    revisitActionPage();
    EXPECT_FALSE(flagSet(tarnix::inventoryTabUnlockedKey));

    own(std::make_shared<tarnix::FoodItem>(tarnix::FoodItemType::berry, 1));
    revisitActionPage();
    EXPECT_TRUE(flagSet(tarnix::inventoryTabUnlockedKey));
    // A berry is no resource, so crafting must stay locked.
    EXPECT_FALSE(flagSet(tarnix::craftTabUnlockedKey));
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{none, none, "1", none, none}));
    EXPECT_THAT(screen->screen(), Not(Contains(HasSubstr("Spirit Guide"))));
}

TEST_F(TabUnlockTest, aShrineTeachesMagicOnceAndBadgesTheCamp)
{
    auto& location = *tarnix::Player::shared().location;
    auto& map = tarnix::MapQueries::shared();
    bool found = false;
    // Walks the first 100 rows and columns of the player's present map and puts the player on the
    // first shrine met. Both loop conditions test found, so the search ends there and no later
    // square overwrites the position.
    for (std::int64_t row = 0; row < 100 && !found; ++row) {
        for (std::int64_t column = 0; column < 100 && !found; ++column) {
            found = map.mapEnviron(location.mapType(), row, column)->mapEnvironType == tarnix::MapEnvironType::shrine;
            if (found) std::tie(location.rowIndex, location.columnIndex) = std::pair(row, column);
        }
    }
    ASSERT_TRUE(found);

    revisitActionPage();
    EXPECT_TRUE(flagSet(tarnix::magicTabUnlockedKey));
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{none, none, none, none, "1"}));
    EXPECT_THAT(screen->screen(),
                Contains(std::string(magicMessage) + "\n\nYou feel a magical sensation as you near the Shrine. "
                                                     "You have unlocked Magic. Go to the 'Camp' tab to view"));
    ASSERT_TRUE(screen->tap("OK"));
    screen->advance(1);

    // The player still stands on the shrine, so only the earlier unlock keeps the message from
    // coming again.
    revisitActionPage();
    EXPECT_THAT(screen->screen(), Not(Contains(HasSubstr(magicMessage))));
}

TEST_F(TabUnlockTest, aBadgeFindsItsTabByPageAndNothingOutsideTheGamesTabBar)
{
    auto reordered = tabs().viewControllers();
    // With positions 1 and 3 swapped, the craft badge must land at index 3. A facade that used a
    // fixed index would mark the map.
    std::swap(reordered[1], reordered[3]);
    tabs().setViewControllers(reordered);
    tarnix::TabBarFacade facade(stack(0).viewControllers().front().get());
    facade.markTabUnlocked(tarnix::TabBarViews::craft);
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{none, none, none, "1", none}));

    // A page outside any tab bar and a null page are both accepted and change nothing, so the
    // badge set above stays the only one.
    auto loose = std::make_shared<kit::ViewController>();
    tarnix::TabBarFacade(loose.get()).markTabUnlocked(tarnix::TabBarViews::craft);
    tarnix::TabBarFacade(nullptr).markTabUnlocked(tarnix::TabBarViews::craft);
    EXPECT_EQ(badges(), (std::vector<std::optional<std::string>>{none, none, none, "1", none}));
}

TEST_F(TabUnlockTest, passingOutFromThirstPushesTheKnockedOutPage)
{
    auto& stats = *tarnix::Player::shared().stats;
    // With one point of health left, a single check is enough to knock the player out. Food and
    // water are both at zero, and the expected cause shows that thirst is named ahead of hunger.
    stats.health->setValue(1);
    stats.food->setValue(0);
    stats.water->setValue(0);
    tarnix::ThirstHungerController::checkThirstAndHunger(stack(0), tabs());
    auto* page = dynamic_cast<tarnix::UnconsciousViewController*>(stack(0).topViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->cause, tarnix::UnconsciousCause::dehydration);
    EXPECT_THAT(screen->screen(), Contains("Unconscious from Thirst, heading"));
}
