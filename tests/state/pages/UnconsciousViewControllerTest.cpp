/*
 * Pushes the knocked-out page onto a real navigation stack and checks what showing it does to the
 * shared player: coins and a tool taken, a journal entry written, the player moved and given
 * wake-up stats, and one notification sent. The titles and sentences are also checked directly
 * through static functions, without a page. Results can be read as soon as knockOut returns, since
 * the page does its work while it comes on screen. Random choices are scripted where the outcome
 * depends on them.
 */
#include "state/pages/UnconsciousViewController.hpp"

#include "core/ActKeys.hpp"
#include "items/MagicItem.hpp"
#include "items/UtilityItem.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/Random.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/PlayerStat.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

namespace tarnix {

// Holds the stack and the driver as members so that the page outlives knockOut. The reference it
// returns is good until the next knockOut, which replaces the stack, or until the page is popped.
class UnconsciousViewControllerTest : public StateFixture {
protected:
    // The knocked-out page pushed over a root page, as its openers push it.
    UnconsciousViewController& knockOut(UnconsciousCause cause)
    {
        auto page = std::make_shared<UnconsciousViewController>();
        // The cause must be in place before the push, because the text and the robbery are settled
        // as the page appears.
        page->cause = cause;
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        // When called again in a loop, the new driver is built and takes the key window before the
        // old one is destroyed. The old driver clears the key window only if it is still its own,
        // so the new window stays in charge.
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
        stack->pushViewController(page, false);
        // Runs whatever is already due after the unanimated push, so the page has settled before a
        // test looks at it.
        screen->advance(0.01);
        return *page;
    }

    static std::int64_t coins()
    {
        // With no coins there is no coin item at all, which counts as 0.
        const auto owned = inventory().firstOwnedItem("coin");
        return owned ? owned->count() : 0;
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

// Whole-number division by 100: 99 coins lose 0, and 250 lose 2, not 2.5.
TEST_F(UnconsciousViewControllerTest, oneCoinInAHundredIsTakenAndAnyFractionDropped)
{
    for (const auto& [owned, taken] : std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 0}, {99, 0}, {100, 1}, {250, 2}}) {
        SCOPED_TRACE(owned);
        // Coins left over from the row before would otherwise add to this row's count.
        inventory().items.clear();
        if (owned > 0) own(std::make_shared<SpecialItem>(SpecialItemType::coin, owned));
        const auto& page = knockOut(UnconsciousCause::lostFight);
        EXPECT_EQ(page.stolenCoinCount, taken);
        EXPECT_EQ(coins(), owned - taken);
        const auto text = page.explanationLabel->attributedText()->string();
        // The sentence about coins appears only when at least one was taken.
        EXPECT_EQ(text.find("Silver Coins") != std::string::npos, taken > 0);
    }
}

TEST_F(UnconsciousViewControllerTest, oneOwnedToolIsStolenAndOthersAreLeft)
{
    own(std::make_shared<UtilityItem>(UtilityItemType::mirror, 2));
    own(std::make_shared<MagicItem>(MagicItemType::gatherLine, 1));
    own(std::make_shared<UtilityItem>(UtilityItemType::fishingRod, 1));   // not a tool an enemy takes
    kit::Random::script({1});   // the second owned tool, in the robbers' order
    const auto& page = knockOut(UnconsciousCause::lostFight);
    ASSERT_TRUE(page.stolenItem);
    EXPECT_EQ(page.stolenItem->itemId, "gatherLine");
    // The only gather line is gone, while both mirrors and the rod stay: one robbery takes one
    // item.
    EXPECT_FALSE(inventory().firstOwnedItem("gatherLine"));
    EXPECT_EQ(inventory().firstOwnedItem("mirror")->count(), 2);
    EXPECT_TRUE(inventory().firstOwnedItem("fishingRod"));
    const auto& journal = Player::shared().journal->journalEntries;
    ASSERT_FALSE(journal.empty());
    // The entry uses the item's display name, not the itemId checked above.
    EXPECT_EQ(journal.back()->comment, "You fell unconscious & were dragged off by an enemy who robbed your The Magic Row");
}

TEST_F(UnconsciousViewControllerTest, eachCauseHasItsTitleAndSentences)
{
    struct Case {
        UnconsciousCause cause;
        const char* title;
        const char* opening;
    };
    for (const auto& [cause, title, opening] : std::vector<Case>{
             {UnconsciousCause::lostFight, "Enemy knocks you out", "As the enemy hits you square on"},
             {UnconsciousCause::starvation, "Unconscious from Hunger", "Seriously weak from lack of food"},
             {UnconsciousCause::dehydration, "Unconscious from Thirst", "Nearly dying from thirst"},
             {UnconsciousCause::unknown, "You fell Unconscious", "Feeling like death"}}) {
        SCOPED_TRACE(title);
        EXPECT_EQ(UnconsciousViewController::titleFor(cause), title);
        // No item and no coins are passed, so only the opening, which depends on the cause, is
        // compared here.
        EXPECT_THAT(UnconsciousViewController::explanationSentences(cause, nullptr, 0, true), testing::StartsWith(opening));
    }
    const UtilityItem mirror(UtilityItemType::mirror, 1);
    // The one full comparison, with an item, coins and the blank lines between paragraphs. The
    // last argument, false, picks the LAST SAVED LOCATION ending.
    EXPECT_EQ(UnconsciousViewController::explanationSentences(UnconsciousCause::unknown, &mirror, 3, false),
              "Feeling like death, you fall to the ground Unconscious with no Health.\n\nA nearby enemy carries you off into "
              "the distance and steals a low level item: MIRROR, from your bag! This item " +
                  mirror.itemDescription() +
                  ". You'll no longer get this benefit until its replaced. The enemy also finds & takes 3 of your Silver Coins "
                  "(this is 1% of all your Silver Coins).\n\nWhen you finally wake up you are back at your LAST SAVED "
                  "LOCATION feeling hungry, weak & tired.");
}

TEST_F(UnconsciousViewControllerTest, thePlayerWakesOnTheRespawnSquareWithWakeUpStatsAndTheGameHearsOnce)
{
    int heard = 0;
    const auto token = kit::NotificationCenter::defaultCenter().addObserver(ActKeys::playerFellUnconsciousKey, [&] { ++heard; });
    PlayerSavedLocation::saveLocation(1, 6, 6);   // the starting square's place in another realm
    auto& stats = *Player::shared().stats;
    stats.health->setValue(0);
    stats.stamina->setValue(5);
    knockOut(UnconsciousCause::starvation);
    // The observer captures the local counter by reference, so it is removed before any assertion
    // can leave the test early.
    kit::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(heard, 1);
    const auto& location = *Player::shared().location;
    EXPECT_EQ(location.mapIndex, 1);
    EXPECT_EQ(location.rowIndex, 6);
    EXPECT_EQ(location.columnIndex, 6);
    // Health goes from 0 to 50 and stamina from 5 to 15, but food stays empty: the player wakes up
    // hungry.
    EXPECT_EQ(stats.health->currentValue(), 50);
    EXPECT_EQ(stats.stamina->currentValue(), 15);
    EXPECT_EQ(stats.food->currentValue(), 0);
    const auto lines = screen->screen();
    // Stops the test here if lines are missing, since the checks below index up to 3.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Unconscious from Hunger, heading");
    // The saved square is in realm 1, yet it reads as the starting location, so the wording goes
    // by row and column.
    EXPECT_THAT(lines[1], testing::EndsWith("back at your STARTING LOCATION feeling hungry, weak & tired."));
    EXPECT_EQ(lines[2], "Buy Health Pack, button");
    EXPECT_EQ(lines[3], "Wake Up, button");
    ASSERT_TRUE(screen->tap("Wake Up"));
    // Gives the pop time to finish; only the root page is left.
    screen->advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}
