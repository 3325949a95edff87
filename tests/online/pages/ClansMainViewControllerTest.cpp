// The clans page: the clan counts the player and their two-way friends, its size is
// reported and earns the awards once each, the leader's achievement comes with the third
// award however it was got, and every row reads and explains itself.
#include "online/pages/ClansMainViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "online/pages/OnlinePagesFixture.hpp"
#include "state/Stats.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Pushes the clans page with made-up leaderboard entries and reads back its clan score, its spoken
// lines, the inventory and the stored leader flag. The entries go through PagePresenter together
// with ann as the local player, and the run loop is drained before the page is looked up on top of
// the stack. Awards live in the shared inventory and leadership under a key in UserDefaults, so
// both outlast a page: a test that opens several pages either clears them or relies on them
// staying. Reported sizes are read from the network's store, not from the page.
kit::LeaderboardEntry friendScore(int number, bool isTwoWayFriend = true)
{
    kit::LeaderboardEntry score;
    // Number 3 gives player T:F3, called Friend3, with the value 3000 and the text "3,000". The
    // text is made by appending ",000", so it agrees with the value only for numbers from 1 to
    // 999.
    score.player = {"T:F" + std::to_string(number), "Friend" + std::to_string(number), "Friend" + std::to_string(number)};
    score.value = 1000 * number;
    score.formattedValue = std::to_string(number) + ",000";
    score.isTwoWayFriend = isTwoWayFriend;
    return score;
}

std::vector<kit::LeaderboardEntry> friends(int count)
{
    std::vector<kit::LeaderboardEntry> scores;
    for (int number = 1; number <= count; ++number) scores.push_back(friendScore(number));
    return scores;
}

class ClansMainViewControllerTest : public OnlinePagesFixture {
protected:
    void openWith(const std::vector<kit::LeaderboardEntry>& scores)
    {
        PagePresenter(stack.get()).showClans(scores, ann);
        screen->runPending();
    }
    ClansMainViewController* page() const { return dynamic_cast<ClansMainViewController*>(top()); }
    static bool leads() { return UserDefaultsFacade::hasValue("clanLeader"); }
    static long entriesOf(const std::string& itemId)
    {
        const auto& items = inventory().items;
        // Counts entries, not the amount held in them, so an award added a second time as its own
        // entry gives 2 here.
        return std::count_if(items.begin(), items.end(), [&itemId](const auto& item) { return item->itemId == itemId; });
    }
    std::vector<std::int64_t> reportedClanSizes() const
    {
        std::vector<std::int64_t> sizes;
        // A store with no scores to give becomes an empty list, so a missing report shows up as a
        // failed comparison, not as a read of an empty optional.
        for (const auto& score : store->scores(clansLeaderboard, 0).value_or(std::vector<kit::NetworkScoreRecord>{}))
            sizes.push_back(score.value);
        return sizes;
    }
};

}

TEST_F(ClansMainViewControllerTest, theClanSizeEarnsTheAwardsAtTwoFiveAndTenAndLeadershipAtTen)
{
    struct Case {
        int friends;
        std::int64_t fight, gather, travel;
        bool leader;
    };
    // The first column counts friends without the player, so the clan size is one more: 1 friend
    // makes a clan of 2, 4 make 5 and 9 make 10. The rows with 0, 3 and 8 friends stand one short
    // of each step, and 12 shows that nothing is lost beyond the last.
    for (const auto& [count, fight, gather, travel, leader] : std::vector<Case>{
             {0, 0, 0, 0, false}, {1, 1, 0, 0, false}, {3, 1, 0, 0, false}, {4, 1, 1, 0, false},
             {8, 1, 1, 0, false}, {9, 1, 1, 1, true}, {12, 1, 1, 1, true}}) {
        SCOPED_TRACE(count);
        // Without this reset the later cases would pass on awards won by the earlier ones: the row
        // for 12 friends would find all three already there from the row for 9.
        inventory().items.clear();
        UserDefaultsFacade::remove("clanLeader");
        openWith(friends(count));
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->clanScore, count + 1);
        EXPECT_EQ(owned("clanSkill1"), fight);
        EXPECT_EQ(owned("clanSkill2"), gather);
        EXPECT_EQ(owned("clanSkill3"), travel);
        EXPECT_EQ(leads(), leader);
        stack->popToRootViewController(false);
    }
}

TEST_F(ClansMainViewControllerTest, theSizeIsReportedOnEveryVisitAndAwardsAreNeitherDoubledNorTakenBack)
{
    signIn();
    openWith(friends(4));
    stack->popToRootViewController(false);
    openWith(friends(4));
    stack->popToRootViewController(false);
    openWith({});
    screen->runPending();
    // Four friends make a size of 5 on each of the first two visits, and the visit without friends
    // reports 1. Equal sizes are reported again, not skipped.
    EXPECT_THAT(reportedClanSizes(), testing::ElementsAre(5, 5, 1));
    // The last visit was by a clan of one, below the 2 needed here, so this entry also shows that
    // a shrunken clan keeps what it earned.
    EXPECT_EQ(entriesOf("clanSkill1"), 1);
    EXPECT_EQ(entriesOf("clanSkill2"), 1);
    EXPECT_EQ(entriesOf("clanSkill3"), 0);
}

TEST_F(ClansMainViewControllerTest, onlyTwoWayFriendsCountEachOnceAndNeverThePlayer)
{
    // Five entries are built, but only Friend1 and Friend2 may count; with the player that makes
    // 3. Counting every entry plus the player would give 6.
    auto scores = friends(2);
    scores.push_back(friendScore(3, false));   // counts the player as a friend, not back
    scores.push_back(friendScore(1));           // listed twice
    // This entry is still marked as a two-way friend, so only comparing its player with the local
    // one can keep it out.
    auto self = friendScore(4);
    self.player = ann;
    scores.push_back(self);
    openWith(scores);
    EXPECT_EQ(page()->clanScore, 3);
    EXPECT_EQ(page()->numberOfRowsInSection(*page()->tableView, ClansMainViewController::membersSection), 3);
    EXPECT_FALSE(shows("Friend3, 3,000"));
}

TEST_F(ClansMainViewControllerTest, allThreeAwardsFromTheShopMakeALeaderOfAClanOfOne)
{
    // With no friends the size is 1, below the first step of 2, so the leader flag can only come
    // from owning all three awards.
    for (auto type : {SpecialItemType::clanSkill1, SpecialItemType::clanSkill2, SpecialItemType::clanSkill3}) give(type, 1);
    openWith({});
    EXPECT_EQ(page()->clanScore, 1);
    EXPECT_TRUE(leads());
}

TEST_F(ClansMainViewControllerTest, readsTheInvitationTheSizeThenAwardsAndMembers)
{
    Player::shared().stats->xp = 12345;
    signIn();
    auto scores = friends(1);
    // The numeric value stays 1000; only the text is taken away, and the row must then say "XP:
    // Unknown" and not format the number itself.
    scores[0].formattedValue.reset();
    openWith(scores);
    const auto all = lines();
    // The tail of the page is compared from the invitation to the very end, so one extra or
    // missing row fails. The assertion after it must come first, since a search that finds nothing
    // would leave an empty range.
    const auto from = std::find(all.begin(), all.end(),
                                "Invite game network Friends to play Vandry Quest to increase clan size:");
    ASSERT_NE(from, all.end()) << testing::PrintToString(all);
    EXPECT_EQ(all.front(), "Clan of Ann, heading");
    EXPECT_TRUE(shows("How Clans work, button"));
    // One friend makes a size of 2: the first award is open, the second is 5 - 2 = 3 members away
    // and the third 10 - 2 = 8. The player's own row takes its number from their stats, 12345 set
    // above, not from the scores.
    EXPECT_THAT(std::vector<std::string>(from, all.end()),
                testing::ElementsAre("Invite game network Friends to play Vandry Quest to increase clan size:",
                                     "Current Clan size = 2, button", "Invite Friends to Clan, button",
                                     "Clan Awards, heading", "Clan Fight Award, Clan helps you Auto complete battles!",
                                     "Clan helps you gather by selecting only!, Unlock with only 3 more Clan Members",
                                     "Clan helps you travel far quicker!, Unlock with only 8 more Clan Members",
                                     "Clan Members, heading", "Eve: Ann, 12,345 xp", "Friend1, XP: Unknown"));
}

TEST_F(ClansMainViewControllerTest, aClanOfOneIsOneMemberShortOfTheFightAward)
{
    openWith({});
    // The award needs 2 and the clan has 1, so one is missing and the word "Member" stands in the
    // singular.
    EXPECT_TRUE(shows("Clan helps you Auto complete battles!, Unlock with only 1 more Clan Member"));
    EXPECT_TRUE(shows("Current Clan size = 1, button"));
}

TEST_F(ClansMainViewControllerTest, everyRowAndTheInfoButtonExplainThemselves)
{
    signIn();
    openWith(friends(1));
    const std::string joining =
        "automatically join your Clan when they download & open Vandry Quest";
    // Each key is only the beginning of a spoken row. The clan has 2 members here, so the first
    // award explains itself as unlocked while the second still gives the size of 5 it needs.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"How Clans work",
         "Here is how Clans work:\n\n1. Get a friend (on the game network) to download & open Vandry Quest. This "
         "increases your clan size by one.\n\n2. The more clan members you have the more Clan Awards you unlock.\n\n3. "
         "Use clan awards to make your experience far easier & quicker within the game."},
        {"Eve: Ann", "This is You. Friends of yours on the game network " + joining},
        {"Friend1", "This is one of your Clan Members. Friends of yours on the game network " + joining},
        {"Clan Fight Award", "Award unlocked: Clan helps you Auto complete battles!"},
        {"Clan helps you gather by selecting only!",
         "With this award Clan helps you gather by selecting only!\n\nTo unlock this award you need at least 5 clan "
         "members.\n\nGet some more of your game network Friends to play Vandry Quest to unlock it."},
    };
    for (const auto& [row, text] : cases) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(tapStarting(row));
        screen->runPending();
        EXPECT_EQ(guideSays(), text);
        // The guide is closed before the next tap, so each text read belongs to the row just
        // tapped.
        closeGuide();
    }
}

TEST_F(ClansMainViewControllerTest, onlyTheThreeAwardsCanBeUnlockedByAClan)
{
    EXPECT_EQ(ClansMainViewController::clanSizeNeeded(SpecialItem(SpecialItemType::clanSkill1, 1)), 2);
    EXPECT_EQ(ClansMainViewController::clanSizeNeeded(SpecialItem(SpecialItemType::clanSkill3, 1)), 10);
    // A gem is not a clan award and gets 999, far above the 10 of the highest award, so no
    // ordinary clan reaches it.
    EXPECT_EQ(ClansMainViewController::clanSizeNeeded(SpecialItem(SpecialItemType::gem, 1)), 999);
}

TEST_F(ClansMainViewControllerTest, theLeaderboardButtonsNeedTheGameNetwork)
{
    // There is no signIn here, which is what makes the invitation end in the alert.
    openWith({});
    ASSERT_TRUE(screen->tap("Invite Friends to Clan"));
    screen->runPending();
    EXPECT_TRUE(shows("Game network not available, heading"));
}

}
