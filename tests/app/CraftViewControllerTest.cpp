// The craft tab as a player meets it: locked with its alert until a resource is owned,
// then the crafting page, opened once; crafting the first map unlocks the map tab.
#include "ShellFixture.hpp"

#include "activities/pages/CraftViewController.hpp"
#include "core/UnlockKeys.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "kit/AlertController.hpp"
#include "kit/Switch.hpp"
#include "kit/UserDefaults.hpp"
#include "markets/pages/SwapViewController.hpp"
#include "online/Achievement.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>

using testing::Contains;
using testing::HasSubstr;

namespace {

// Every test starts on a launched shell with a driver ready, so state set in a test body is a
// change made while the game is already running.
class CraftViewControllerTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        launch();
        // Built after launch, because the driver is given the launched application.
        screen = std::make_unique<kit::testing::ScreenDriver>(application());
    }
    void TearDown() override
    {
        // Released before the base class clears up, so that the driver does not outlast the shell
        // it was built on.
        screen.reset();
        ShellTest::TearDown();
    }
    // The count goes in twice, once as the item's own count and once as the amount to add.
    static void own(tarnix::ResourceItemType type, std::int64_t count)
    {
        tarnix::Player::shared().inventory->addItem(std::make_shared<tarnix::ResourceItem>(type, count), count);
    }
    // Tells only whether the key has been stored, not which value it holds.
    static bool flagSet(const char* key) { return kit::UserDefaults::standard().hasValue(key); }

    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(CraftViewControllerTest, lockedItAlertsEachTimeAndOnceUnlockedOpensCraftingOnce)
{
    // Two visits show that the alert is not a one-time message; OK leads back to tab 0 each time.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(screen->tapTab(1));
        EXPECT_THAT(screen->screen(), Contains("Crafting not yet unlocked, heading"));
        ASSERT_TRUE(screen->chooseAlertAction("OK"));
        EXPECT_EQ(tabs().selectedIndex(), 0);
    }
    // Unlocked elsewhere while the page exists.
    kit::UserDefaults::standard().setBool(true, tarnix::craftTabUnlockedKey);
    ASSERT_TRUE(screen->tapTab(1));
    // The entry page with the crafting page opened on top of it, without a tap on its button.
    ASSERT_EQ(stack(1).viewControllers().size(), 2u);
    EXPECT_NE(dynamic_cast<tarnix::SwapViewController*>(stack(1).topViewController()), nullptr);
    EXPECT_THAT(screen->screen(), Contains("Craft, heading"));

    // Back at the entry page the crafting page is not opened again by itself.
    stack(1).popViewController(false);
    screen->runPending();
    ASSERT_TRUE(screen->tapTab(0));
    ASSERT_TRUE(screen->tapTab(1));
    // Only the entry page is left, though the tab was left and entered again; from here the
    // crafting page takes a tap on its button.
    EXPECT_EQ(stack(1).viewControllers().size(), 1u);
    ASSERT_TRUE(screen->tap("Open the crafting page"));
    EXPECT_EQ(stack(1).viewControllers().size(), 2u);
}

TEST_F(CraftViewControllerTest, craftingTheFirstMapBadgesTheMapTabAndLeadsHome)
{
    kit::UserDefaults::standard().setBool(true, tarnix::craftTabUnlockedKey);
    // The first craft's achievement card has tests of its own.
    kit::UserDefaults::standard().setBool(true, std::string(kit::rawValue(tarnix::Achievement::crafter)));
    // These have to pay for both maps, since nothing is added between the first craft and the
    // second.
    own(tarnix::ResourceItemType::hide, 10);
    own(tarnix::ResourceItemType::wood, 10);
    ASSERT_TRUE(screen->tapTab(1));
    ASSERT_TRUE(screen->tap("Craft a Map. You own 0 of these"));
    ASSERT_TRUE(screen->tap("Craft Map"));
    screen->advance(1);
    EXPECT_TRUE(flagSet(tarnix::mapTabUnlockedKey));
    EXPECT_EQ(tabs().viewControllers().at(3)->tabBarItem().badgeValue(), std::optional<std::string>("1"));

    // A second map changes nothing more.
    tabs().viewControllers().at(3)->tabBarItem().setBadgeValue(std::nullopt);
    auto* page = dynamic_cast<tarnix::SwapViewController*>(stack(1).topViewController());
    ASSERT_NE(page, nullptr);
    // The map is now owned, so hiding owned items is turned off to have its row listed. The switch
    // is set from code and not tapped, so its handler is called directly afterwards.
    page->hideOwnedItemsSwitch->setOn(false);
    page->hideOwnedItemsSwitchPressed();
    ASSERT_TRUE(screen->tap("Craft a Map. You own 1 of these"));
    ASSERT_TRUE(screen->tap("Craft Map"));
    screen->advance(1);
    // The item passed in has a count of 1 and the answer is 2, so it serves to say which item is
    // meant, not how many.
    EXPECT_EQ(tarnix::Player::shared().inventory->ownedCount(tarnix::UtilityItem(tarnix::UtilityItemType::map, 1)), 2);
    EXPECT_EQ(tabs().viewControllers().at(3)->tabBarItem().badgeValue(), std::nullopt);

    ASSERT_TRUE(screen->tap("Return to Action Homepage"));
    EXPECT_EQ(tabs().selectedIndex(), 0);
}
