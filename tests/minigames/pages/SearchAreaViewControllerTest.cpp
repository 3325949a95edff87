// The search-area puzzle as a player with a screen reader plays it: squares read by their
// position, a mismatch held open for a second with taps ignored, found pairs read as found
// and disabled, and the win paid once with its stamina cost, journal line and experience.
#include "minigames/pages/SearchAreaViewController.hpp"

#include "items/Item.hpp"
#include "kit/Accessibility.hpp"
#include "kit/Button.hpp"
#include "kit/Random.hpp"
#include "minigames/SearchAreaDetails.hpp"
#include "minigames/SearchAreaFixture.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerStat.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomButton.hpp"

#include <gmock/gmock.h>

#include <map>

namespace tarnix {
namespace {

using E = MapEnvironType;
using T = ThroneType;
using testing::Contains;
using testing::HasSubstr;

// Plays the puzzle through labels and looks into the page only to learn where the pairs lie, as
// the layout is not fixed by most tests. The helpers read the page member, so a page must be
// opened before they are used.
class SearchAreaViewControllerTest : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        installSharedPlayer();
        kit::Accessibility::setVoiceOverRunning(true);
        registerMiniGamePages(kit::Storyboards::shared());
    }

    // Places the player first and opens second, since the grid and the scroll depend on where the
    // player stands. The page is also kept in the member, so it outlives being popped until the
    // member is reset or replaced.
    SearchAreaViewController& openOn(E environ, MapType realm, T kingdom)
    {
        searcharea::standOn(environ, realm, kingdom);
        page = open<SearchAreaViewController>();
        return *page;
    }

    // The squares of each pair, by item id.
    std::map<std::string, std::vector<std::int64_t>> pairs() const
    {
        // The map is sorted by item id, so its first entry is the same pair at each call while the
        // layout stands. Squares are listed in rising order.
        std::map<std::string, std::vector<std::int64_t>> found;
        for (std::size_t i = 0; i < page->items->size(); ++i)
            found[(*page->items)[i]->itemId].push_back(static_cast<std::int64_t>(i));
        return found;
    }
    // Two squares of different items.
    std::pair<std::int64_t, std::int64_t> mismatch() const
    {
        // Takes the first square of each of the two lowest ids, so the grid must hold at least two
        // different items.
        const auto all = pairs();
        return {all.begin()->second[0], std::next(all.begin())->second[0]};
    }
    // Finds a square by its hidden label, so it returns false for one that is open or found. True
    // means only that the tap landed, not that the page acted on it.
    bool tapSquare(std::int64_t index) { return screen->tap(SearchAreaViewController::hiddenLabel(index)); }
    std::string labelOf(std::int64_t index) const { return squareButton(index)->accessibilityLabel(); }
    CustomButton* squareButton(std::int64_t index) const
    {
        // The buttons sit in rows inside one outer view. With 3 columns, square 7 is row 2, column
        // 1, both counted from 0. The pointer is not owned, and is null if the view there is of
        // another type.
        auto* outer = page->searchAreaView->subviews().front().get();
        const auto row = static_cast<std::size_t>(index / page->columnCount);
        const auto column = static_cast<std::size_t>(index % page->columnCount);
        return dynamic_cast<CustomButton*>(outer->subviews().at(row)->subviews().at(column).get());
    }
    void findAllPairs()
    {
        // The pairs are read once, before the first tap, and the loop keeps that map alive. No
        // time has to pass between pairs, because a match does not lock the board as a mismatch
        // does.
        for (const auto& [id, where] : pairs()) {
            ASSERT_TRUE(tapSquare(where[0]));
            ASSERT_TRUE(tapSquare(where[1]));
        }
    }

    std::shared_ptr<SearchAreaViewController> page;
};

}

TEST_F(SearchAreaViewControllerTest, opensWithItsTaskAndEverySquareHiddenByPosition)
{
    auto& opened = openOn(E::village, MapType::map1, T::a);
    const auto lines = screen->screen();
    // Three lines come before the squares and 4 rows of 3 make 12 of them, so 15 lines are needed
    // before index 14 may be read.
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Search Area Puzzle, heading");
    EXPECT_EQ(lines[2], "Find 'History 1: Seal of the Stars' Story Scroll, by searching the local area & finding ALL the pairs");
    EXPECT_EQ(lines[3], "Position 0 hidden item. Select to search., button");
    EXPECT_EQ(lines[14], "Position 11 hidden item. Select to search., button");
    EXPECT_EQ(opened.rowCount, 4);
    EXPECT_EQ(opened.columnCount, 3);
    EXPECT_EQ(opened.unlockedStoryItem->itemId, "story4");
}

TEST_F(SearchAreaViewControllerTest, aMismatchStaysOpenASecondWithTapsIgnoredThenHidesAgain)
{
    openOn(E::village, MapType::map1, T::a);
    const auto [first, second] = mismatch();
    const auto firstName = (*page->items)[static_cast<std::size_t>(first)]->displayName();
    const auto secondName = (*page->items)[static_cast<std::size_t>(second)]->displayName();
    ASSERT_TRUE(tapSquare(first));
    EXPECT_EQ(labelOf(first), firstName);
    EXPECT_FALSE(page->isButtonsLocked);
    ASSERT_TRUE(tapSquare(second));
    EXPECT_EQ(labelOf(second), secondName);
    EXPECT_TRUE(page->isButtonsLocked);
    // The first pick is forgotten as soon as the second is compared, not when the squares close
    // again.
    EXPECT_EQ(page->lastPrimaryItemSelected, nullptr);

    // A tap within the second changes nothing.
    const auto other = first == 0 || second == 0 ? (first == 1 || second == 1 ? 2 : 1) : 0;
    // The square in other is the lowest of 0, 1 and 2 that is neither of the open ones: with 0 and
    // 1 open it is 2, with 0 and 5 open it is 1. It is tapped 0.9 seconds in, while the board is
    // still locked.
    screen->advance(0.9);
    // The button is still enabled and takes the tap; it is the page that ignores it, so its label
    // has to stay hidden.
    ASSERT_TRUE(tapSquare(other));
    EXPECT_EQ(labelOf(other), SearchAreaViewController::hiddenLabel(other));
    EXPECT_EQ(squareButton(first)->imageName(), std::optional((*page->items)[static_cast<std::size_t>(first)]->imageName()));

    // Brings the wait to the full second, when the lock is lifted and both squares lose label and
    // picture together.
    screen->advance(0.1);
    EXPECT_FALSE(page->isButtonsLocked);
    EXPECT_EQ(labelOf(first), SearchAreaViewController::hiddenLabel(first));
    EXPECT_EQ(labelOf(second), SearchAreaViewController::hiddenLabel(second));
    EXPECT_EQ(squareButton(first)->imageName(), std::nullopt);
    EXPECT_EQ(page->matchedPairsCount, 0);
}

TEST_F(SearchAreaViewControllerTest, theSameSquareTwiceIsAMismatch)
{
    openOn(E::village, MapType::map1, T::a);
    ASSERT_TRUE(tapSquare(4));
    // The open square no longer has its hidden label, so the second tap finds it by the item's
    // name. Its ids are equal by nature, yet it may not count as a pair with itself.
    ASSERT_TRUE(screen->tap((*page->items)[4]->displayName()));
    EXPECT_TRUE(page->isButtonsLocked);
    EXPECT_EQ(page->matchedPairsCount, 0);
    screen->advance(1);
    EXPECT_EQ(labelOf(4), SearchAreaViewController::hiddenLabel(4));
    // It stays enabled, unlike a found square, so its true partner can still be matched later.
    EXPECT_TRUE(squareButton(4)->enabled);
}

TEST_F(SearchAreaViewControllerTest, aFoundPairIsReadAsFoundAndCannotBePickedAgain)
{
    openOn(E::village, MapType::map1, T::a);
    const auto where = pairs().begin()->second;
    const auto name = (*page->items)[static_cast<std::size_t>(where[0])]->displayName();
    ASSERT_TRUE(tapSquare(where[0]));
    ASSERT_TRUE(tapSquare(where[1]));
    EXPECT_EQ(page->matchedPairsCount, 1);
    EXPECT_FALSE(page->isButtonsLocked);
    for (auto index : where) {
        EXPECT_EQ(labelOf(index), "Found pair of " + name);
        EXPECT_FALSE(squareButton(index)->enabled);
    }
    EXPECT_THAT(screen->screen(), Contains("Found pair of " + name + ", button, dimmed"));
    // A dimmed button refuses the tap, so a found pair cannot become the first pick of a new one.
    EXPECT_FALSE(screen->tap("Found pair of " + name));
    EXPECT_EQ(page->lastPrimaryItemSelected, nullptr);
}

TEST_F(SearchAreaViewControllerTest, eachGridIsWonWithItsLastPair)
{
    struct Case {
        T kingdom;
        std::int64_t pairs, xp;
    };
    // The three kingdoms give grids of 6, 10 and 15 pairs, and the experience grows more slowly
    // than the grid: 6, 7 and 9.
    for (const auto& c : {Case{T::b, 6, 6}, Case{T::c, 10, 7}, Case{T::e, 15, 9}}) {
        SCOPED_TRACE(c.pairs);
        // Reset for each grid, so the check sees that win's gain and not a running total.
        Player::shared().stats->xp = 0;
        openOn(E::shrine, MapType::map1, c.kingdom);
        auto all = pairs();
        // Also shows that no item fills two pairs, as those would share one id and make the map
        // smaller.
        ASSERT_EQ(static_cast<std::int64_t>(all.size()), c.pairs);
        findAllPairs();
        EXPECT_EQ(page->matchedPairsCount, c.pairs);
        // An ordinary match leaves the board open; the last one locks it for good, so nothing can
        // be played after the win.
        EXPECT_TRUE(page->isButtonsLocked);
        EXPECT_EQ(Player::shared().stats->xp, c.xp);
        stack->popViewController(false);
        screen->runPending();
    }
}

TEST_F(SearchAreaViewControllerTest, winningPaysTheScrollStaminaJournalAndExperienceOnce)
{
    auto& stamina = *Player::shared().stats->stamina;
    const auto before = stamina.currentValue();
    openOn(E::village, MapType::map1, T::a);
    findAllPairs();
    EXPECT_EQ(owned("story4"), 1);
    // The full cost is 8, paid here because the player owns no magic that lowers it.
    EXPECT_EQ(stamina.currentValue(), before - 8);
    EXPECT_EQ(Player::shared().stats->xp, 6);
    const auto& entry = *Player::shared().journal->journalEntries.back();
    EXPECT_THAT(entry.comment, HasSubstr("Searched area successfully"));
    EXPECT_THAT(entry.comment, HasSubstr("-8 Stamina"));
    EXPECT_THAT(entry.comment, HasSubstr("History 1: Seal of the Stars"));
    EXPECT_EQ(labelOf(0).rfind("Found pair of ", 0), 0u);
    ASSERT_TRUE(guideSays());
    EXPECT_EQ(*guideSays(), "Well Done! You matched all the pairs and won:\n History 1: Seal of the Stars.");
    closeGuide();
    EXPECT_THAT(screen->screen(), Contains("Congratulations you found:\n 'History 1: Seal of the Stars' Scroll"));
}

TEST_F(SearchAreaViewControllerTest, anOwnedScrollIsNamedButNotAddedAgainAndMagicLowersTheCost)
{
    struct Case {
        const char* magic;
        std::int64_t cost;
    };
    for (const auto& c : {Case{"staminaBonus", 6}, Case{"staminaBonusB", 4}}) {
        SCOPED_TRACE(c.magic);
        // Cleared so that each magic is tried alone. The first takes 2 off the cost of 8, the
        // second takes 4.
        Player::shared().inventory->items.clear();
        ownItemId("story4");
        ownItemId(c.magic);
        auto& stamina = *Player::shared().stats->stamina;
        // Read afresh each time, since the stamina spent in the first case is not given back.
        const auto before = stamina.currentValue();
        openOn(E::village, MapType::map1, T::a);
        findAllPairs();
        EXPECT_EQ(owned("story4"), 1);
        // Just the scroll and the magic: the win added neither a second scroll nor another item.
        EXPECT_EQ(Player::shared().inventory->items.size(), 2u);
        EXPECT_EQ(before - stamina.currentValue(), c.cost);
        EXPECT_THAT(*guideSays(), HasSubstr("History 1: Seal of the Stars."));
        closeGuide();
        stack->popViewController(false);
        screen->runPending();
    }
}

TEST_F(SearchAreaViewControllerTest, theInfiniteRealmPaysTheFoundItemsWithTheirCounts)
{
    searcharea::standOn(E::forest, MapType::mapInfinite, T::a);
    // Set after the player is placed and before the page opens, as the grid is drawn during
    // opening.
    kit::Random::script({0, 1});   // 3 x 4, no gem
    page = open<SearchAreaViewController>();
    EXPECT_THAT(screen->screen(), Contains("Gain items by searching the local area & finding ALL the pairs"));
    EXPECT_EQ(page->unlockedStoryItem, nullptr);
    // One map is kept for the whole loop, because the test for the last pair compares iterators,
    // which must belong to the same map.
    auto all = pairs();
    for (const auto& [id, where] : all) {
        ASSERT_TRUE(tapSquare(where[0]));
        // The amounts are drawn by the tap that completes the last pair, so they are scripted just
        // before it. Each item's count is its draw plus one: 0 pays 1 aloeVeraJuice and 29 pays 30
        // sashimi.
        if (std::next(all.find(id)) == all.end()) kit::Random::script({0, 1, 2, 3, 4, 29});
        ASSERT_TRUE(tapSquare(where[1]));
    }
    EXPECT_EQ(owned("aloeVeraJuice"), 1);
    EXPECT_EQ(owned("berry"), 2);
    EXPECT_EQ(owned("neverFruit"), 5);
    EXPECT_EQ(owned("sashimi"), 30);
    EXPECT_THAT(*guideSays(), HasSubstr("Sashimi 30."));
    EXPECT_THAT(*guideSays(), HasSubstr("Aloe gel 1,\n"));
    EXPECT_EQ(Player::shared().stats->xp, 6);
}

TEST_F(SearchAreaViewControllerTest, leavingBeforeTheEndCostsNothing)
{
    auto& stamina = *Player::shared().stats->stamina;
    const auto before = stamina.currentValue();
    openOn(E::village, MapType::map1, T::a);
    const auto [first, second] = mismatch();
    ASSERT_TRUE(tapSquare(first));
    ASSERT_TRUE(tapSquare(second));
    stack->popViewController(false);
    // Drops the test's own hold on the page while the mismatch is still waiting to close. The two
    // seconds that follow carry the clock past that moment, which must do no harm with the page
    // left.
    page.reset();
    screen->advance(2);
    EXPECT_EQ(stamina.currentValue(), before);
    EXPECT_TRUE(Player::shared().journal->journalEntries.empty());
}

}
