// The fishing page played tick by tick: the line, the cues by ear, hooking and reeling in,
// the shark's fight, the sand's alert, and what a landing gives.
#include "activities/pages/FishingViewController.hpp"

#include "combat/pages/CombatPages.hpp"
#include "combat/pages/EnemyViewController.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Random.hpp"
#include "kit/RunLoop.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "ui/CustomButton.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// Drives the page by calling its tick directly, so line lengths and positions can be checked after
// an exact number of ticks without running the clock. The helpers put fish in or out of the raft's
// path.
class FishingViewControllerTest : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        registerFishingPages(kit::Storyboards::shared());
        // The shark leads to a combat page, which has to be registered for the fight to open.
        registerCombatPages(kit::Storyboards::shared());
        Player::shared().customisation->playerName = "Eve";
        // A known start value lets tests check the cost as a plain number, such as 46 after a cast
        // that costs 4.
        Player::shared().stats->stamina->setValue(50);
    }

    std::shared_ptr<FishingViewController> openPage(bool voiceOver)
    {
        // Set before the page is built, because the page's tick length depends on it: 0.1 seconds
        // by ear and 0.05 by sight.
        kit::Accessibility::setVoiceOverRunning(voiceOver);
        return open<FishingViewController>();
    }

    // Puts every fish out of the raft's way, then the given ones where the test wants them.
    static void place(FishingViewController& page, std::int64_t index, double x, double y, std::int64_t size = 40,
                      std::int64_t speed = 2)
    {
        auto& fish = *page.fishes.at(static_cast<std::size_t>(index));
        fish.setFrame(kit::Rect::make(x, y, static_cast<double>(size), static_cast<double>(size)));
        // The depth is kept apart from the frame and has to be moved along with it, since the size
        // of a catch is worked out from depth, size and speed.
        fish.originalDepth = static_cast<std::int64_t>(y);
        fish.size = size;
        fish.speed = speed;
    }
    static void clearTheWay(FishingViewController& page)
    {
        // Parks all four fish at x 330, at depths 200, 260, 320 and 380, including the shark at
        // index 0. Call it before placing the fish a test needs, or it moves them away again.
        for (std::int64_t index = 0; index < 4; ++index) place(page, index, 330, 200 + 60 * static_cast<double>(index));
    }
    static double raftX(const FishingViewController& page) { return page.raftImageView->frame().origin.x; }
    static double lineLength(const FishingViewController& page) { return page.lineView->frame().size.height; }
    static std::size_t journalCount() { return Player::shared().journal->journalEntries.size(); }
    static std::string lastJournalLine() { return Player::shared().journal->journalEntries.back()->comment; }
    static std::int64_t stamina() { return Player::shared().stats->stamina->currentValue(); }
    // Ticks until the stage changes, at most a limit.
    static int ticksWhile(FishingViewController& page, FishingStage stage, int limit = 400)
    {
        // Ends when the stage changes, the timer is gone or the limit is reached. The timer has to
        // be checked because hitting the sand stops it while the stage stays at dropping the line;
        // the limit keeps a stuck page from looping forever.
        int ticks = 0;
        while (page.fishingStage == stage && page.movementTimer && ticks < limit) {
            page.moveAStep();
            ++ticks;
        }
        return ticks;
    }
};

}

TEST_F(FishingViewControllerTest, byEarTheLineDropsTwentyATickHooksOneFishAndReelsFiveATick)
{
    auto page = openPage(true);
    EXPECT_EQ(screen->screen().front(), "Fishing, heading");
    EXPECT_TRUE(screen->has("Cast line"));
    EXPECT_EQ(page->movementTimer->interval(), 0.1);
    clearTheWay(*page);
    // Two fish under the raft at once: only the first in order is hooked.
    place(*page, 1, raftX(*page), 400, 40, 4);
    place(*page, 2, raftX(*page), 400);
    // The random draws are fixed so that the size of the catch can be checked exactly.
    kit::Random::script({0, 1, 1, 1, 1});   // the plop, no critical, no rare extra
    ASSERT_TRUE(screen->tap("Cast line"));
    EXPECT_EQ(page->fishingStage, FishingStage::droppingLine);
    EXPECT_TRUE(screen->has("Cast line")) << "by ear the button keeps its label";
    const auto x = raftX(*page);
    page->moveAStep();
    // The line starts with a length of 1, so ticks of 20 give 21 and then 41.
    EXPECT_EQ(lineLength(*page), 21);
    page->moveAStep();
    EXPECT_EQ(lineLength(*page), 41);
    EXPECT_EQ(raftX(*page), x) << "the raft waits while the line is out";
    ticksWhile(*page, FishingStage::droppingLine);
    ASSERT_EQ(page->fishingStage, FishingStage::reelingInFish);
    // Fish 1 and 2 share the same place and depth, so the lower index decides.
    EXPECT_EQ(page->fishCaught, page->fishes[1]);
    EXPECT_TRUE(page->fishes[2]->isSwimming);
    const auto hooked = lineLength(*page);
    page->moveAStep();
    EXPECT_EQ(lineLength(*page), hooked - 5);

    // Read after hooking and before landing, so the difference below shows that the 4 points are
    // taken when the fish is landed.
    const auto staminaBefore = stamina();
    ticksWhile(*page, FishingStage::reelingInFish);
    ASSERT_EQ(page->fishingStage, FishingStage::voiceoverLooting);
    // 400 / 600 × 40 / 60 × 4 / 4 × 50 = 22.2
    EXPECT_EQ(Player::shared().inventory->firstOwnedItem("sushi")->count(), 22);
    EXPECT_EQ(stamina(), staminaBefore - 4);
    // A search limited to position 0 tests that the line starts with this text; the gains follow
    // it.
    EXPECT_EQ(lastJournalLine().rfind("Caught a fish!", 0), 0u);
    EXPECT_TRUE(screen->has("Eve caught 22 Sushi."));
    EXPECT_TRUE(screen->has("Fish again"));
    const auto focus = screen->focusMoves();
    ASSERT_FALSE(focus.empty());
    // The screen reader must land on the result, or a player who listens would have to search for
    // it.
    EXPECT_EQ(focus.back(), "Eve caught 22 Sushi.");

    ASSERT_TRUE(screen->tap("Fish again"));
    EXPECT_EQ(page->fishingStage, FishingStage::sailing);
    EXPECT_TRUE(screen->has("Eve caught 22 Sushi.")) << "the header keeps the last catch";
    EXPECT_TRUE(screen->has("Cast line"));
}

TEST_F(FishingViewControllerTest, bySightTheLineDropsThreeATickAndGivingUpStartsAgainForFree)
{
    auto page = openPage(false);
    EXPECT_EQ(page->movementTimer->interval(), 0.05);
    clearTheWay(*page);
    // Remembered to show that the fish moves by sight; by ear the fish keep still.
    const auto fishX = page->fishes[3]->frame().origin.x;
    ASSERT_TRUE(screen->tap("Cast line"));
    EXPECT_TRUE(screen->has("Give up"));
    page->moveAStep();
    page->moveAStep();
    // Two ticks of 3 on top of the starting length of 1.
    EXPECT_EQ(lineLength(*page), 7);
    EXPECT_NE(page->fishes[3]->frame().origin.x, fishX) << "by sight the fish swim";
    const auto journal = journalCount();
    ASSERT_TRUE(screen->tap("Give up"));
    EXPECT_EQ(page->fishingStage, FishingStage::sailing);
    EXPECT_EQ(journalCount(), journal);
    // Casting by itself costs nothing, so giving up before a catch or the sand leaves stamina at
    // 50.
    EXPECT_EQ(stamina(), 50);
    EXPECT_TRUE(screen->has("Cast line"));
}

TEST_F(FishingViewControllerTest, eachFishIsHeardOnceAsTheRaftPassesSharkIncluded)
{
    auto page = openPage(true);
    const auto start = raftX(*page);
    place(*page, 0, start + 30, 300, 60, 1);
    place(*page, 1, start + 60, 300, 30, 1);
    place(*page, 2, start + 90, 300, 60, 1);
    place(*page, 3, start + 120, 200, 30, 4);   // heard from 4 points away, once
    // Drops what was posted while the page opened, since the list below is compared as a whole.
    kit::Accessibility::reset();
    for (int tick = 0; tick < 40; ++tick) page->moveAStep();
    std::vector<std::string> heard;
    for (const auto& post : kit::Accessibility::posts()) heard.push_back(post.text);
    // The cues come in the order the raft passes the fish. Index 0 is the shark whatever its size,
    // and of the others a size of 30 is called small and 60 big.
    EXPECT_EQ(heard, (std::vector<std::string>{"Shark below", "Small fish below", "Big fish below", "Small fish below"}));
    EXPECT_EQ(page->fishes[0]->frame().origin.x, start + 30) << "by ear the fish keep still";
}

TEST_F(FishingViewControllerTest, theSharkOpensAFightAndCostsNothing)
{
    auto page = openPage(true);
    clearTheWay(*page);
    place(*page, 0, raftX(*page), 300, 60);
    const auto journal = journalCount();
    ASSERT_TRUE(screen->tap("Cast line"));
    ticksWhile(*page, FishingStage::droppingLine);
    // The fight's page is on top only once the pending work has run.
    screen->runPending();
    EXPECT_NE(dynamic_cast<EnemyViewController*>(top()), nullptr);
    // The page must stop ticking, or the line would go on moving behind the fight.
    EXPECT_EQ(page->movementTimer, nullptr);
    EXPECT_EQ(journalCount(), journal);
    EXPECT_EQ(stamina(), 50);
    EXPECT_EQ(Player::shared().inventory->firstOwnedItem("sushi"), nullptr);
}

TEST_F(FishingViewControllerTest, theSandEndsTheCastWithItsAlertAndCostAndHooksNothingMore)
{
    auto page = openPage(true);
    clearTheWay(*page);
    // Just above the sand, reached in the same tick as the sand.
    place(*page, 1, raftX(*page), page->sandView->frame().origin.y - 8, 30);
    kit::Audio::clearEvents();
    ASSERT_TRUE(screen->tap("Cast line"));
    ticksWhile(*page, FishingStage::droppingLine);
    EXPECT_EQ(page->movementTimer, nullptr);
    // The sand wins over a fish touched in the same tick, so nothing is hooked.
    EXPECT_EQ(page->fishCaught, nullptr);
    // The stage does not change here, so it is the stopped timer that ends the helper's loop.
    EXPECT_EQ(page->fishingStage, FishingStage::droppingLine);
    EXPECT_EQ(stamina(), 46);
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Caught nothing", std::vector<StatImpact>{{StatType::stamina, -4}}, std::nullopt));
    const auto& events = kit::Audio::events();
    // Looks for the sound anywhere among the events, as other sounds may be played during the
    // cast.
    EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const auto& event) { return event.name == "sonavel_bad"; }));
    screen->runPending();
    auto* alert = dynamic_cast<kit::AlertController*>(page->presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Didn't catch any fish");
    ASSERT_TRUE(screen->chooseAlertAction("OK"));
    screen->runPending();
    // Confirming the alert also closes the fishing page, leaving only the page that opened it.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

}
