/*
 * Starts the whole game through the shell fixture and checks its tab bar: how tabs are found,
 * badged, locked and themed. Each test launches first, then acts on the tab controller directly or
 * through a screen driver that taps and reads as a player would. Defaults written before the
 * launch shape what the start builds, while those written later count when a tab is tapped or the
 * bar is formatted again. Locked pages are judged by their blur cover, their alert and where the
 * alert's OK leads.
 */
#include "ShellFixture.hpp"

#include "hub/NavigationBarFormatter.hpp"
#include "hub/UnbuiltPageViewController.hpp"
#include "core/UnlockKeys.hpp"
#include "kit/AlertController.hpp"
#include "kit/BlurView.hpp"
#include "kit/Storyboards.hpp"
#include "kit/UserDefaults.hpp"
#include "support/ScreenDriver.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "state/PlayerCustomisation.hpp"
#include "ui/FontConfig.hpp"

#include <gmock/gmock.h>

using shelltest::ShellTest;
using tarnix::TabBarViews;
using testing::Contains;
using testing::ElementsAre;

namespace {

std::shared_ptr<kit::ViewController> scene(const char* storyboard, const char* identifier)
{
    return kit::Storyboard(storyboard).instantiate(identifier);
}

// Looks only at the page's direct subviews. A blur view that is present but hidden does not count,
// so a page may keep its cover after unlocking and still pass as uncovered.
bool isCovered(kit::ViewController& page)
{
    for (const auto& view : page.view().subviews()) {
        if (dynamic_cast<kit::BlurView*>(view.get()) && !view->hidden) return true;
    }
    return false;
}

}

TEST_F(ShellTest, tabsAreFoundByTheirFirstPageWhereverTheyStand)
{
    launch();
    // The five tabs are headed by the other pages, so stats has no tab of its own and its lookup
    // gives 0, the same index as the action tab.
    const std::vector<std::pair<TabBarViews, int>> expected = {
        {TabBarViews::action, 0}, {TabBarViews::craft, 1}, {TabBarViews::inventory, 2},
        {TabBarViews::map, 3}, {TabBarViews::more, 4}, {TabBarViews::stats, 0}};
    for (const auto& [view, index] : expected) EXPECT_EQ(tabs().tabIndex(view), index) << kit::rawValue(view);

    // Swapping positions 1 and 3 shows that the lookup follows the page and not a fixed number:
    // craft moves from 1 to 3 and the map from 3 to 1.
    auto reordered = tabs().viewControllers();
    std::swap(reordered[1], reordered[3]);
    tabs().setViewControllers(reordered);
    EXPECT_EQ(tabs().tabIndex(TabBarViews::craft), 3);
    EXPECT_EQ(tabs().tabIndex(TabBarViews::map), 1);
}

TEST_F(ShellTest, tappingTheShownTabKeepsItsStackAndAnotherTabLosesItsBadge)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    EXPECT_TRUE(tabs().isFirstTabAtRoot());
    stack(0).pushViewController(scene("Actions", "GatheringViewController"), false);
    EXPECT_FALSE(tabs().isFirstTabAtRoot());
    // Tab 0 is already selected, so this tap must not pop the pushed page: the stack stays at two.
    ASSERT_TRUE(screen.tapTab(0));
    EXPECT_EQ(stack(0).viewControllers().size(), 2u);

    stack(4).tabBarItem().setBadgeValue("1");
    // The spoken position counts from one, so index 4 reads as tab 5.
    EXPECT_THAT(screen.screen(), Contains("Camp, tab 5 of 5, badge 1, button"));
    ASSERT_TRUE(screen.tapTab(4));
    EXPECT_EQ(stack(4).tabBarItem().badgeValue(), std::nullopt);
}

TEST_F(ShellTest, theStatsButtonOpensTheCampTabOnTheStatsPage)
{
    kit::UserDefaults::standard().setBool(true, tarnix::craftTabUnlockedKey);   // the stats show from then on
    launch();
    kit::testing::ScreenDriver screen(application());
    // A page is left open in the Camp stack beforehand. The size of two after the tap shows that
    // the stats page took its place above the first page, as stacking on top would give three.
    stack(4).pushViewController(scene("Actions", "GiftViewController"), false);
    ASSERT_TRUE(screen.tap("Go to Player stats page."));
    EXPECT_EQ(tabs().selectedIndex(), 4);
    ASSERT_EQ(stack(4).viewControllers().size(), 2u);
    EXPECT_EQ(stack(4).topViewController()->storyboardIdentifier, "StatsViewController");
    EXPECT_EQ(stack(4).lastAnimated(), true);
    ASSERT_TRUE(screen.goBack());
    EXPECT_THAT(screen.screen(), Contains("Camp, heading"));
}

TEST_F(ShellTest, withFewerThanFiveTabsTheCampOperationsDoNothing)
{
    launch();
    // Cut to three tabs, the bar has no index 4, so both Camp calls must return without touching a
    // tab or the selection.
    auto shorter = tabs().viewControllers();
    shorter.resize(3);
    tabs().setViewControllers(shorter);
    tabs().setCampTabTitle("Camp");
    tabs().openCampTab(TabBarViews::stats);
    EXPECT_EQ(tabs().selectedIndex(), 0);
    EXPECT_EQ(stack(0).viewControllers().size(), 1u);
}

TEST_F(ShellTest, aLockedTabIsCoveredAndItsAlertReturnsToTheActionTab)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(1));
    // Held from before the unlock because the crafting page later opens above it. By then the top
    // of the stack is another page, and the cover must still be checked on this one.
    auto& craft = *stack(1).topViewController();
    EXPECT_TRUE(isCovered(craft));
    EXPECT_THAT(screen.screen(), ElementsAre("Crafting not yet unlocked, heading",
                                             "Gather some stones or branches to unlock this page", "OK, button"));
    ASSERT_TRUE(screen.chooseAlertAction("OK"));
    EXPECT_FALSE(isCovered(craft));
    EXPECT_EQ(tabs().selectedIndex(), 0);

    kit::UserDefaults::standard().setBool(true, tarnix::craftTabUnlockedKey);
    ASSERT_TRUE(screen.tapTab(1));
    EXPECT_FALSE(isCovered(craft));
    EXPECT_EQ(stack(1).viewControllers().size(), 2u);   // the crafting page, opened over it
}

TEST_F(ShellTest, theMapNeedsItsFlagAndTheMapItem)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    // The flag alone is not enough: the tab stays locked with a message about crafting a Map until
    // the item is owned too.
    kit::UserDefaults::standard().setBool(true, tarnix::mapTabUnlockedKey);
    ASSERT_TRUE(screen.tapTab(3));
    EXPECT_THAT(screen.screen(), ElementsAre("Map not unlocked, heading",
                                             "In the craft tab, unlock & craft a Map to access this page", "OK, button"));
    ASSERT_TRUE(screen.chooseAlertAction("OK"));

    tarnix::Player::shared().inventory->addItem(std::make_shared<tarnix::UtilityItem>(tarnix::UtilityItemType::map, 1), 1);
    ASSERT_TRUE(screen.tapTab(3));
    EXPECT_FALSE(dynamic_cast<kit::AlertController*>(screen.topPage()));
    EXPECT_FALSE(isCovered(*stack(3).topViewController()));
}

TEST_F(ShellTest, aLockedPageDeeperInAStackSendsItsStackBackToTheFirstPage)
{
    launch();
    kit::testing::ScreenDriver screen(application());
    ASSERT_TRUE(screen.tapTab(4));
    // The magic flag was not set, so the lock acts on a page that is second in its stack. OK must
    // both pop it, from two pages to one, and select the action tab.
    stack(4).pushViewController(scene("More", "MagicViewController"), true);
    EXPECT_THAT(screen.screen(), Contains("Magic not yet unlocked, heading"));
    ASSERT_TRUE(screen.chooseAlertAction("OK"));
    EXPECT_EQ(stack(4).viewControllers().size(), 1u);
    EXPECT_EQ(tabs().selectedIndex(), 0);
}

TEST_F(ShellTest, theOverflowBarTakesTheThemeAndTheTabsCannotBeRearranged)
{
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");   // always night
    launch();
    // The reference is kept across the second formatting, which must recolour this same bar.
    auto& bar = tabs().moreNavigationBar();
    EXPECT_EQ(bar.barTintColor, kit::Color::black());
    EXPECT_EQ(bar.titleTextAttributes.font, tarnix::FontConfig::titleFont());
    EXPECT_EQ(bar.titleTextAttributes.color, kit::Color::white());
    EXPECT_TRUE(tabs().customizableViewControllers().empty());

    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");   // always day
    tarnix::NavigationBarFormatter::formatMoreNavigationBar(tabs());
    EXPECT_EQ(bar.barTintColor, tarnix::Player::shared().customisation->bannerColor);
}
