/*
 * Drives the portal page through a screen driver and checks which realms it offers, what a trip
 * changes and when the page leaves. Tests set up the shared player first, then call open() to put
 * the page on a navigation stack, then press controls by their spoken labels. Realm, journal and
 * enemy state change at the press itself, so those are checked before the clock moves. The pop and
 * the last buzz come later and need advance().
 */
#include "world/pages/PortalViewController.hpp"

#include "combat/LastEnemy.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/Haptics.hpp"
#include "kit/NavigationController.hpp"
#include "kit/SegmentedControl.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerEnviron.hpp"
#include "support/ScreenDriver.hpp"
#include "world/MapQueries.hpp"
#include "world/pages/WorldPageTest.hpp"

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

class PortalViewControllerTest : public WorldPageTest {
protected:
    // The page opened from the action page, with a page beneath it that a second pop would take.
    void open()
    {
        // Makes a stack of three: root, a plain page, then the portal page. One pop leaves 2
        // controllers and a second would leave 1, which is why later tests compare the stack size
        // with 2.
        page = kit::Storyboard("Actions").instantiate<PortalViewController>("PortalViewController");
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        stack->pushViewController(std::make_shared<kit::ViewController>(), false);
        stack->pushViewController(page, false);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }

    // Every value here differs from its cleared state, so a trip that resets them and a refusal
    // that keeps them can be told apart. Call it before the trip is pressed.
    void leaveAFightAndAGatheringGrid()
    {
        Player::shared().environ->lastEnemy->currentEnemyIndex = 3;
        Player::shared().environ->lastEnemy->currentEnemyHealth = 40;
        location().gatherMapGrid.emplace();
        location().isGatherMapLimited = true;
    }

    // Returns a reference to the live list, so each call sees entries added since the last one.
    static const std::vector<std::shared_ptr<JournalEntry>>& journal() { return Player::shared().journal->journalEntries; }

    std::shared_ptr<PortalViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(PortalViewControllerTest, offersTheTwoOtherRealmsAndReadsTheRealmThePlayerIsIn)
{
    // Each row is the current realm, then the two choices in segment order. The current realm
    // drops out and the rest keep the order Zozarudad, The Beyond, The Infinite; from map2 that
    // leaves Zozarudad, then The Infinite.
    const std::vector<std::tuple<MapType, std::string, std::string>> cases{
        {MapType::map1, "The Beyond", "The Infinite"},
        {MapType::map2, "Zozarudad", "The Infinite"},
        {MapType::mapInfinite, "Zozarudad", "The Beyond"},
    };
    for (const auto& [realm, first, second] : cases) {
        SCOPED_TRACE(realmName(realm));
        standIn(realm, 10, 10);
        open();
        EXPECT_EQ(page->destinations().size(), 2u);
        // Compares the full list, so an extra, missing or reordered element fails too.
        EXPECT_EQ(screen->screen(),
                  (std::vector<std::string>{
                      "Portal, heading",
                      "Back, button",
                      "Currently in " + realmName(realm) + ". The Portals in the list allow travel between different Mapped Realms",
                      "Destination, " + first + ", 1 of 2, adjustable",
                      "Use Portal to " + first + ", button",
                  }));
        // Moves from segment 0 to segment 1; the button's label has to follow the selection.
        ASSERT_TRUE(screen->adjust("Destination", 1));
        EXPECT_TRUE(screen->has("Use Portal to " + second));
        EXPECT_EQ(page->destinationSegmentedControl->titleForSegment(1), second);
        // Drops the old driver before the next open(). Plain reassignment would build the new
        // driver while the old one still existed.
        screen.reset();
    }
}

TEST_F(PortalViewControllerTest, aTripLandsTheJournalSoundAndBuzzThenThePageLeaves)
{
    leaveAFightAndAGatheringGrid();
    open();
    // Cleared after open() so that only what the trip itself plays is counted.
    kit::Audio::clearEvents();
    kit::Haptics::clearEvents();
    ASSERT_TRUE(screen->tap("Use Portal to The Beyond"));

    EXPECT_EQ(location().mapIndex, 1);
    EXPECT_EQ(location().rowIndex, 39);
    EXPECT_EQ(location().columnIndex, 18);
    EXPECT_EQ(location().currentMapEnviron()->mapEnvironType, MapEnvironType::lavaFlats);
    // Must be an ASSERT, because back() on an empty journal is undefined.
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_EQ(journal().back()->comment, "Travelled to The Beyond");
    EXPECT_EQ(journal().back()->actionType, ActionType::portals);
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 0);
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyHealth, 0);
    EXPECT_FALSE(location().gatherMapGrid);
    EXPECT_FALSE(location().isGatherMapLimited);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"priority sound: sonavel_portal"});
    // The spoken position counts from one while the stored indices count from zero: row 39 is
    // Vertical 40 and column 18 is Horizontal 19.
    EXPECT_EQ(screen->announcements(),
              std::vector<std::string>{"Travelled to The Beyond. Lava Flat, Vertical 40, Horizontal 19."});

    // 0.2 s before the flight, 0.75 s of flight, 0.2 s on the landed portal.
    screen->advance(1.14);
    EXPECT_EQ(stack->topViewController(), page.get());
    screen->advance(0.02);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
    EXPECT_EQ(stack->lastAnimated(), true);
    // The buzz of about two seconds plays out after the page has gone.
    screen->advance(1);
    EXPECT_FALSE(kit::Haptics::events().empty());
    EXPECT_EQ(kit::Haptics::events().back().kind, kit::HapticEvent::Kind::systemSound);
    // The clock has reached 2.16 s by now, and the last buzz must be stamped at 2.0 s.
    EXPECT_NEAR(kit::Haptics::events().back().date.secondsSince1970 - testsupport::fixedStartSeconds, 2.0, 1e-6);
}

TEST_F(PortalViewControllerTest, aSecondPressDuringTheFlightDoesNothing)
{
    standIn(MapType::map2, 20, 20);
    // With the item held, the second press can't be turned down for lack of it, so only the trip
    // already under way can explain why nothing happens.
    Player::shared().inventory->addItem(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1), 1);
    open();
    ASSERT_TRUE(screen->tap("Use Portal to Zozarudad"));
    ASSERT_TRUE(screen->adjust("Destination", 1));
    ASSERT_TRUE(screen->tap("Use Portal to The Infinite"));
    // Still the first trip's landing place, with one journal entry and no infinite map made.
    EXPECT_EQ(location().mapIndex, 0);
    EXPECT_EQ(location().rowIndex, 25);
    EXPECT_EQ(location().columnIndex, 25);
    EXPECT_EQ(location().currentMapEnviron()->mapEnvironType, MapEnvironType::forest);
    EXPECT_FALSE(location().infiniteLocation->mapLayout);
    EXPECT_EQ(journal().size(), 1u);
    // Well past the 1.15 s a trip takes, so a second pop would have shown up as a stack of 1.
    screen->advance(3);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

TEST_F(PortalViewControllerTest, theInfiniteNeedsTheMobilePortal)
{
    leaveAFightAndAGatheringGrid();
    open();
    ASSERT_TRUE(screen->adjust("Destination", 1));
    // Cleared after the adjustment, so the refusal sound is the only one expected.
    kit::Audio::clearEvents();
    ASSERT_TRUE(screen->tap("Use Portal to The Infinite"));
    EXPECT_EQ(screen->screen(), (std::vector<std::string>{"Spirit Guide appears saying: The Mobile Portal magic item is "
                                                           "needed to travel to The Infinite map.\n\nYou should create one "
                                                           "in the Magic section.",
                                                           "Close Spirit Guide, button"}));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound: sonavel_bad"});
    // A refusal leaves the player's place, journal, enemy and gathering grid as they were.
    EXPECT_EQ(location().mapIndex, 0);
    EXPECT_EQ(location().rowIndex, 6);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(location().infiniteLocation->mapLayout);
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyHealth, 40);
    EXPECT_TRUE(location().gatherMapGrid);
    // Long enough for a trip to have finished, yet the page stays because none began.
    screen->advance(3);
    EXPECT_EQ(stack->topViewController(), page.get());
}

TEST_F(PortalViewControllerTest, everyTripToTheInfiniteMakesANewMap)
{
    // Added once for both trips, so the second one also shows that travelling doesn't use the item
    // up.
    Player::shared().inventory->addItem(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1), 1);
    std::optional<MapLayout> lastMap;
    for (int trip = 0; trip < 2; ++trip) {
        SCOPED_TRACE(trip);
        standIn(MapType::map1, 6, 6);
        // The player is shared between passes, so the flag is lowered to make each trip raise it
        // again.
        Player::shared().temporaryState.isInfiniteMapRefreshNeeded = false;
        open();
        ASSERT_TRUE(screen->adjust("Destination", 1));
        ASSERT_TRUE(screen->tap("Use Portal to The Infinite"));
        EXPECT_TRUE(Player::shared().temporaryState.isInfiniteMapRefreshNeeded);
        ASSERT_TRUE(location().infiniteLocation->mapLayout);
        // On the first pass lastMap is empty and any layout differs from it; the second pass
        // compares two real layouts.
        EXPECT_NE(location().infiniteLocation->mapLayout, lastMap);
        lastMap = location().infiniteLocation->mapLayout;
        EXPECT_EQ(location().mapIndex, 2);
        EXPECT_EQ(location().rowIndex, 4);
        EXPECT_EQ(location().columnIndex, 4);
        EXPECT_EQ(journal().back()->comment, "Travelled to The Infinite");
        screen->advance(2);
        EXPECT_EQ(stack->viewControllers().size(), 2u);
        screen.reset();
    }
}

}
