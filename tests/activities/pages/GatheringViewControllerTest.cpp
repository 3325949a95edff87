/*
 * Plays the gathering page on a manual clock: a tile is held for a time, the clock is stepped, and
 * the page's tiles are compared with the shared player's experience, stamina, journal and
 * inventory. On the fully unlocked rock grid one long hold starts a wave that takes the eight
 * tiles around the held one, half a second apart. The gains are booked when the wave ends, so most
 * tests step the clock to just before or just after a tick. The player and the location outlive a
 * page, which is why values are read beforehand and compared as differences.
 */
#include "activities/pages/GatheringViewController.hpp"

#include "activities/pages/GatheringPageFixture.hpp"
#include "activities/GatherEnvironGenerator.hpp"
#include "items/FoodItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "ui/CustomButton.hpp"

#include <algorithm>
#include <string>
#include <tuple>

namespace tarnix {

using G = GatherHuntEnvironType;

class GatheringViewControllerTest : public GatheringPageFixture {
protected:
    // Counts the tiles that have been taken, by the wave as well as by hand. A gathered tile keeps
    // its kind and only loses isFarmable, so it can still be recognised afterwards.
    int gatheredTiles() const
    {
        int count = 0;
        for (const auto& row : page->viewGrid) {
            for (const auto& piece : row) {
                // Both conditions are needed: a tile of a kind that can never be gathered is not
                // farmable either, and would be counted without the second one.
                if (!piece->isFarmable && GatheringPieceView::isFarmableKind(piece->gatherHuntEnviron)) ++count;
            }
        }
        return count;
    }

    static std::size_t journalLines() { return Player::shared().journal->journalEntries.size(); }
    static std::int64_t stamina() { return Player::shared().stats->stamina->storedValue(); }
    static std::int64_t xp() { return Player::shared().stats->xp; }

    int gatheredAnnouncements() const
    {
        const auto said = screen->announcements();
        // Searching backwards from position 0 can match only at the very start, so a line that has
        // the words further on is not counted.
        return static_cast<int>(std::count_if(said.begin(), said.end(), [](const std::string& line) {
            return line.rfind("Gathered: ", 0) == 0;
        }));
    }
};

TEST_F(GatheringViewControllerTest, theGridIsFiveTilesWideOrSixWithABagAndReadsTitleFirst)
{
    feedAndUnlock();
    standOn(MapEnvironType::forest);
    open();
    EXPECT_EQ(page->columnCount, 5);
    EXPECT_GT(page->rowCount, 5);
    EXPECT_EQ(page->tileCount, page->rowCount * 5);
    const auto lines = screen->screen();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Gather, heading");
    EXPECT_EQ(lines[1], "Return to Action Homepage, button");
    EXPECT_EQ(lines[2], "Hold down items to gather");

    // The page is opened anew once the bag is owned, so the sixth column is checked on a fresh
    // opening and not on the grid already shown.
    Player::shared().inventory->addItem(std::make_shared<UtilityItem>(UtilityItemType::gatheringBag, 1), 1);
    open();
    EXPECT_EQ(page->columnCount, 6);
}

// Times the wave tick by tick. With the hold ending at 2.45 s, check n falls at 2.45 + 0.5n s,
// which is 0.05 s after neighbour n is due: 2.95 s for the first, 6.45 s for the eighth.
TEST_F(GatheringViewControllerTest, aWaveCollectsItsEightNeighboursEveryHalfSecondAndBooksOnce)
{
    feedAndUnlock();
    standOn(MapEnvironType::forest);
    openOn(G::rocks);
    const auto before = std::make_tuple(xp(), stamina(), journalLines());
    hold(1, 1, 2.45);   // mined at 2.4 s; the wave's first neighbour comes at 2.9 s
    EXPECT_EQ(gatheredTiles(), 1);
    for (int collected = 1; collected <= 8; ++collected) {
        SCOPED_TRACE(collected);
        // Compared before the clock moves, so the last pass still sees nothing booked after seven
        // neighbours. The eighth tick books the whole wave, which is checked after the loop.
        EXPECT_EQ(std::make_tuple(xp(), stamina(), journalLines()), before);
        screen->advance(0.5);
        EXPECT_EQ(gatheredTiles(), 1 + collected);
    }
    // Nine tiles cost one stamina and bring two experience and one journal line, the price of a
    // single gathering and not of nine.
    EXPECT_EQ(std::make_tuple(xp(), stamina(), journalLines()),
              std::make_tuple(std::get<0>(before) + 2, std::get<1>(before) - 1, std::get<2>(before) + 1));
    screen->advance(0.5);
    EXPECT_EQ(page->gatherBonusTimer, nullptr);
    // Five idle seconds would show a tick that survived the end of the wave: more tiles, or a
    // second journal line.
    screen->advance(5);
    EXPECT_EQ(gatheredTiles(), 9);
    EXPECT_EQ(journalLines(), std::get<2>(before) + 1);
    EXPECT_EQ(gatheredAnnouncements(), 1);
    EXPECT_GT(Player::shared().inventory->ownedCount(ResourceItem(ResourceItemType::stone, 1)), 0);
}

TEST_F(GatheringViewControllerTest, aWaveWhoseGridIsGoneEndsBookedAndLeavesALaterGridAlone)
{
    feedAndUnlock();
    standOn(MapEnvironType::forest);
    // The first pass removes the grid and the second puts another in its place. Starting values
    // are read again in each pass because the first one has already added experience and a journal
    // line.
    for (const bool laterVisit : {false, true}) {
        SCOPED_TRACE(laterVisit);
        openOn(G::rocks);
        const auto before = std::make_tuple(xp(), stamina(), journalLines());
        hold(1, 1, 2.45);
        screen->advance(0.5);
        // The held tile and the wave's first neighbour, so seven neighbours are still outstanding
        // when the grid goes.
        ASSERT_EQ(gatheredTiles(), 2);
        // The player left; the action page cleared the grid, and maybe a new visit made one.
        const auto fresh = *location().gatherMapGrid;
        // Same size as the grid it replaces, so the wave's positions would still be in range in
        // it. Being rocks throughout, it would differ after a single tile was taken.
        std::vector<std::vector<G>> untouched(fresh.size(), std::vector<G>(fresh.front().size(), G::rocks));
        if (laterVisit) {
            location().gatherMapGrid = untouched;
        } else {
            location().gatherMapGrid.reset();
        }
        // One tick is enough for the wave to notice the change: it drops the remaining tiles, ends
        // its timer and books what it had already collected.
        screen->advance(0.5);
        EXPECT_EQ(page->gatherShapeTilesToCollect, 0);
        EXPECT_EQ(page->gatherBonusTimer, nullptr);
        EXPECT_EQ(std::make_tuple(xp(), stamina(), journalLines()),
                  std::make_tuple(std::get<0>(before) + 2, std::get<1>(before) - 1, std::get<2>(before) + 1));
        screen->advance(5);
        EXPECT_EQ(gatheredTiles(), 2);
        if (laterVisit) {
            EXPECT_EQ(*location().gatherMapGrid, untouched);
        } else {
            EXPECT_FALSE(location().gatherMapGrid);
        }
        EXPECT_EQ(journalLines(), std::get<2>(before) + 1);
    }
}

// A hold and the wave compete for one tile. The hold starts at 2.45 s and the wave takes the tile
// at 2.9 s, long before the 2.4 s of holding that a rock needs.
TEST_F(GatheringViewControllerTest, aTileTheWaveTakesWhileHeldIsNotGatheredTwice)
{
    feedAndUnlock();
    standOn(MapEnvironType::forest);
    openOn(G::rocks);
    hold(1, 1, 2.45);
    auto* held = tile(0, 0).foregroundImageButton;   // the wave's first neighbour
    held->longPress(kit::GestureState::began);
    screen->advance(3);
    held->longPress(kit::GestureState::ended);
    // Still the first tile, so the second hold did not finish as a gathering of its own, although
    // it lasted three seconds.
    EXPECT_EQ(page->lastManuallyGatheredRow, 1);
    EXPECT_EQ(page->lastManuallyGatheredColumn, 1);
    screen->advance(5);
    EXPECT_EQ(gatheredTiles(), 9);
    EXPECT_EQ(journalLines(), 1u);
}

TEST_F(GatheringViewControllerTest, clearingTheAreaShowsTheTotalsAndClosingLeaves)
{
    feedAndUnlock();
    standOn(MapEnvironType::forest);
    // Only these two tiles can be gathered, so the second hold empties the area.
    openOn(G::trees, {{0, 0}, {3, 3}});
    const ResourceItem branch(ResourceItemType::branch, 1);
    const auto owned = Player::shared().inventory->ownedCount(branch);
    hold(0, 0, 1.6);
    screen->advance(1);
    EXPECT_FALSE(Player::shared().temporaryState.isJustClearedGatherArea);
    hold(3, 3, 1.6);
    screen->advance(1);
    EXPECT_TRUE(Player::shared().temporaryState.isJustClearedGatherArea);
    // A difference, because the player may own branches before the area is gathered.
    const auto branches = Player::shared().inventory->ownedCount(branch) - owned;
    ASSERT_GT(branches, 0);
    const auto lines = screen->screen();
    const bool totals = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        // The line break after the number makes the match exact: a total of 1 is not found in a
        // line that says 12.
        return line.find("Total items gathered in this area:\nBranches " + std::to_string(branches) + "\n") !=
               std::string::npos;
    });
    EXPECT_TRUE(totals) << ::testing::PrintToString(lines);
    EXPECT_TRUE(page->navigationItem().leftBarButtonItems().empty());
    // A branch is a resource, so crafting unlocks.
    EXPECT_TRUE(UserDefaultsFacade::hasValue(craftTabUnlockedKey));
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    screen->advance(1);
    EXPECT_NE(stack->topViewController(), page.get());
    EXPECT_FALSE(location().gatherMapGrid);
}

// Skips the unlocking that the other tests do, which leaves the limited grid: one kind of shrub,
// two seconds a tile and no wave.
TEST_F(GatheringViewControllerTest, aNewPlayerGathersShrubsOnlyAndTheInventoryOpensAtElevenBerries)
{
    standOn(MapEnvironType::forest);
    open();
    EXPECT_TRUE(location().isGatherMapLimited);
    const auto shrub = GatherEnvironGenerator::limitedShrubKind(location());
    for (const auto& row : page->viewGrid) {
        for (const auto& piece : row) {
            if (piece->isFarmable) {
                EXPECT_EQ(piece->gatherHuntEnviron, shrub);
                EXPECT_DOUBLE_EQ(piece->timeToBeMined, 2.0);
            }
        }
    }
    const FoodItem berry(FoodItemType::berry, 1);
    for (const auto& row : page->viewGrid) {
        for (const auto& piece : row) {
            if (!piece->isFarmable) continue;
            const auto owned = Player::shared().inventory->ownedCount(berry);
            const bool unlocked = UserDefaultsFacade::hasValue(inventoryTabUnlockedKey);
            const int tilesBefore = gatheredTiles();
            // 2.1 s is just over the two seconds a limited tile takes.
            hold(static_cast<int>(piece->row), static_cast<int>(piece->column), 2.1);
            screen->advance(1);
            EXPECT_EQ(gatheredTiles(), tilesBefore + 1);   // no shapes on this grid
            // Checked until the tab first unlocks, after each tile. If 9 berries become 12 the key
            // must now be set, and if 9 become 10 it must still be missing.
            if (!unlocked) {
                EXPECT_EQ(UserDefaultsFacade::hasValue(inventoryTabUnlockedKey),
                          Player::shared().inventory->ownedCount(berry) >= 11)
                    << "from " << owned;
            }
            if (Player::shared().inventory->ownedCount(berry) >= 11) {
                EXPECT_TRUE(screen->has("Go to Inventory to Eat"));
                return;
            }
        }
    }
    // Reached when the grid runs out of shrubs before the eleventh berry, so the test cannot pass
    // without having seen the unlocking.
    FAIL() << "never reached eleven berries";
}

}
