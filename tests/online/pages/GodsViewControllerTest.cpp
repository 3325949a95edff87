// The gods page: titles by rank, twenty rows however many scores came, the refill and the
// share of a player among the gods, and names from other players made safe to print.
#include "online/pages/GodsViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "kit/ShareSheet.hpp"
#include "online/pages/OnlinePagesFixture.hpp"
#include "online/pages/RankedScores.hpp"
#include "state/Stats.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Pushes the gods page with ranked scores and checks its titles, its rows, the refill of a god's
// stats and what can be shared. A player counts as a god when their own entry is among the scores,
// so tests put ann into the list or leave her out. Health and food belong to the shared player and
// outlast a page, so a refill is proved by weakening the player before an opening and comparing
// with the maximum afterwards.
std::vector<kit::LeaderboardEntry> highest(std::size_t count)
{
    // The index starts at 0, so Hero1 has "90 Levels" and Hero11 has "80 Levels". It is unsigned
    // and would wrap above 90, so count has to stay at 91 or below.
    return rankedScores(count, "Hero", [](std::size_t index) { return std::to_string(90 - index) + " Levels"; });
}

class GodsViewControllerTest : public OnlinePagesFixture {
protected:
    void openWith(const std::vector<kit::LeaderboardEntry>& scores)
    {
        PagePresenter(stack.get()).showGods(scores);
        screen->runPending();
    }
    static void weaken()
    {
        auto& stats = *Player::shared().stats;
        stats.health->setValue(10);
        stats.food->setValue(10);
    }
    static bool isReplenished()
    {
        const auto& stats = *Player::shared().stats;
        return stats.health->currentValue() == stats.health->maximumValue() && stats.food->currentValue() == stats.food->maximumValue();
    }
};

}

TEST_F(GodsViewControllerTest, titlesByRank)
{
    // Rank 0 shares the title of rank 1. The named titles end at rank 20, and after that the
    // number is the rank less 20: 25 gives "Demigod 5".
    for (const auto& [rank, title] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, "God of Gods"}, {1, "God of Gods"}, {2, "God of Dragons"}, {10, "God of Trading"},
             {11, "God of Avalon"}, {20, "God of Zentorn"}, {21, "Demigod 1"}, {25, "Demigod 5"}}) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(GodsViewController::godTitle(rank), title);
    }
}

TEST_F(GodsViewControllerTest, readsTheHeadThenTwentyRowsFillingMissingScoresWithPlaceholders)
{
    // Twelve scores fill the first twelve rows and leave thirteen to twenty to placeholders. Hero2
    // loses its text and must read "0 Levels", unlike a placeholder, which reads "Unknown".
    auto scores = highest(12);
    scores[1].formattedValue.reset();
    openWith(scores);
    const auto all = lines();
    // The first five lines are copied out next, which needs at least that many to exist.
    ASSERT_GE(all.size(), 5u);
    EXPECT_THAT(std::vector<std::string>(all.begin(), all.begin() + 5),
                testing::ElementsAre("The Gods, heading", "Opener, button", "\"All Hail the Gods of Vandry Quest\"",
                                     "Make God status by gaining a high enough level! Gods entering this page have "
                                     "their stats fully replenished.",
                                     "Here is a list of The Gods of Vandry Quest:"));
    EXPECT_TRUE(shows("Highest level players of Vandry Quest, heading"));
    EXPECT_TRUE(shows("God of Gods: Hero1, Currently reached 90 Levels"));
    EXPECT_TRUE(shows("God of Dragons: Hero2, Currently reached 0 Levels"));
    EXPECT_TRUE(shows("God of Avalon: Hero11, Currently reached 80 Levels"));
    // Placeholder rows carry the title of rank 0 whatever their place, and only the number in the
    // name follows the row.
    for (int row = 13; row <= 20; ++row) {
        EXPECT_TRUE(shows("God of Gods: Player " + std::to_string(row) + ", Currently reached Unknown")) << row;
    }
    EXPECT_FALSE(shows("God of Gods: Player 21, Currently reached Unknown"));
    EXPECT_EQ(all[all.size() - 2], "Share, button");
    EXPECT_EQ(all.back(), "List of Contenders, button");
}

TEST_F(GodsViewControllerTest, aPlayerNotAmongTheGodsIsNotRefilledAndCannotShare)
{
    weaken();
    openWith(highest(3));
    // The scores hold only Hero1 to Hero3, so the values set by weaken must survive the opening.
    EXPECT_FALSE(isReplenished());
    ASSERT_TRUE(screen->tap("Share"));
    EXPECT_EQ(guideSays(), "Not able to Share your status, since you are not yet a God in Vandry Quest");
    EXPECT_FALSE(kit::ShareSheet::shared().presented());
}

TEST_F(GodsViewControllerTest, aGodIsRefilledOnEveryOpeningAndSharesTheirTitle)
{
    auto scores = highest(5);
    // Only the player is replaced; the entry keeps its rank, and the shared text below takes its
    // title from that.
    scores[2].player = ann;   // rank 3
    weaken();
    openWith(scores);
    EXPECT_TRUE(isReplenished());
    ASSERT_TRUE(screen->tap("Share"));
    ASSERT_TRUE(kit::ShareSheet::shared().presented());
    EXPECT_EQ(kit::ShareSheet::shared().presented()->text, "I am now God of War in Vandry Quest");
    // The share sheet is one shared object, so it is finished before the page is opened again.
    kit::ShareSheet::shared().finish(false);
    screen->runPending();

    stack->popToRootViewController(false);
    // The first opening already filled both values; without weakening again the last check would
    // pass even if nothing were refilled.
    weaken();
    openWith(scores);
    EXPECT_TRUE(isReplenished());
}

TEST_F(GodsViewControllerTest, namesAndValuesFromTheNetworkLoseControlsAndAreCut)
{
    auto scores = highest(1);
    // Only the escape and bell characters go; the printable "[2J" stays. That leaves the 7
    // characters "Ev[2Jil", and 33 of the 60 x's bring the name to 40 before the ellipsis.
    scores[0].player.alias = "Ev\x1b[2Jil\x07" + std::string(60, 'x');
    // This text loses its two control characters as well but is short enough to stay whole.
    scores[0].formattedValue = "9\x1b]0;owned\x07 Levels";
    openWith(scores);
    EXPECT_TRUE(shows("God of Gods: Ev[2Jil" + std::string(33, 'x') + "\u2026, Currently reached 9]0;owned Levels"));
}

TEST_F(GodsViewControllerTest, theContendersNeedTheGameNetwork)
{
    // Nobody signs in here, so the button must answer with the alert.
    openWith(highest(1));
    ASSERT_TRUE(screen->tap("List of Contenders"));
    screen->runPending();
    EXPECT_TRUE(shows("Game network not available, heading"));
}

}
