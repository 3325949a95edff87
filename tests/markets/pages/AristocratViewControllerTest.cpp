// The aristocracy: titles by rank, the rows with their kingdoms, the head for the player's
// kingdom, lists that are empty or short, and aliases with control characters.
#include "markets/pages/AristocratViewController.hpp"

#include "hub/PagePresenter.hpp"
#include "markets/pages/MarketPagesFixture.hpp"
#include "online/pages/RankedScores.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Makes score lists of a chosen length, opens the aristocracy page on them and checks the lines a
// player hears. Coins fall by one per place, from 1000 for Rich1 to 991 for Rich10, so each row
// can be recognised by its amount. The place in the list decides the title and the throne, and the
// kingdom the player stands in decides whose throne the head describes. For that reason standIn
// comes before openWith. A test that opens the page again first pops back to the root.
std::vector<kit::LeaderboardEntry> richest(std::size_t count)
{
    return rankedScores(count, "Rich", [](std::size_t index) { return std::to_string(1000 - index) + " Silver Coins"; });
}

class AristocratViewControllerTest : public MarketPagesFixture {
protected:
    // Opening goes through the presenter, and the pending work has to run before the page's lines
    // can be read.
    void openWith(const std::vector<kit::LeaderboardEntry>& scores)
    {
        PagePresenter(stack.get()).showAristocrat(scores);
        screen->runPending();
    }
};

}

TEST_F(AristocratViewControllerTest, titlesAndStandingsByRank)
{
    // Rank 0 is treated like rank 1. From 10 on the title is numbered by rank less 9, so 10 gives
    // Esquire 1.
    for (const auto& [rank, title, standing] : std::vector<std::tuple<std::int64_t, std::string, std::string>>{
             {0, "The Monarch", "Overall"}, {1, "The Monarch", "Overall"}, {2, "Royal Duke", "2nd"}, {3, "Duke", "3rd"},
             {4, "Marquess", "4th"}, {6, "Vicount", "6th"}, {9, "Knight", "9th"}, {10, "Esquire 1", "10th"}}) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(AristocratViewController::aristocratTitle(rank), title);
        EXPECT_EQ(AristocratViewController::richnessOrdinal(rank), standing);
    }
}

TEST_F(AristocratViewControllerTest, tenScoresGiveTenKingdomsAndTheHeadNamesTheLocalOwner)
{
    auto scores = richest(10);
    // A score without formatted text is read out as 0 Silver Coins, while its place and title stay
    // the same.
    scores[1].formattedValue.reset();
    standIn(ThroneType::b);
    openWith(scores);
    const auto all = lines();
    EXPECT_EQ(all.front(), "Owner of Barncombe Throne, heading");
    EXPECT_TRUE(shows("\"All Bend a Knee for our Famous Aristocrat Rich2!\""));
    EXPECT_TRUE(shows("This warrior rose to fame amassing up to 0 Silver Coins making them 'Royal Duke' & the 2nd richest "
                      "in the History of the Kingdom! They are the Royal Duke of Barncombe Throne"));
    EXPECT_TRUE(shows("The Monarch: Rich1, Owns Avalon Throne & worth 1000 Silver Coins"));
    EXPECT_TRUE(shows("Knight: Rich9, Owns Ivanland Throne & worth 992 Silver Coins"));
    EXPECT_TRUE(shows("Esquire 1: Rich10, Owns Zentorn Throne & worth 991 Silver Coins"));

    // The first title brings its own article.
    stack->popToRootViewController(false);
    standIn(ThroneType::a);
    openWith(scores);
    EXPECT_TRUE(shows("This warrior rose to fame amassing up to 1000 Silver Coins making them 'The Monarch' & the Overall "
                      "richest in the History of the Kingdom! They are The Monarch of Avalon Throne"));
}

TEST_F(AristocratViewControllerTest, anEmptyOrShortListLeavesTheThroneOpenAndListsWhatItHas)
{
    // Zentorn belongs to the tenth score, so neither an empty list nor one of two scores gives it
    // an owner.
    standIn(ThroneType::z);
    openWith({});
    EXPECT_TRUE(shows("No Aristocrat owns the Zentorn Throne yet"));
    EXPECT_TRUE(shows("Earn Silver Coins to overthrow other aristrocrats, heading"));
    stack->popToRootViewController(false);

    auto scores = richest(12);     // more than the kingdoms: the extra rows own no throne
    scores.resize(2);
    openWith(scores);
    EXPECT_TRUE(shows("No Aristocrat owns the Zentorn Throne yet"));
    // A short list still fills thrones from the top: the second score gets Barncombe although
    // Zentorn stays open.
    EXPECT_TRUE(shows("Royal Duke: Rich2, Owns Barncombe Throne & worth 999 Silver Coins"));
    stack->popToRootViewController(false);
    openWith(richest(12));
    // Rank 12 is past the ten kingdoms, so the row leaves out "Owns" and begins with the worth:
    // 1000 - 11 = 989, with the title Esquire 12 - 9 = 3.
    EXPECT_TRUE(shows("Esquire 3: Rich12, Worth 989 Silver Coins"));
}

TEST_F(AristocratViewControllerTest, aliasesLoseTheirControlCharacters)
{
    auto scores = richest(1);
    // The alias holds an escape byte, a bell and the two-byte UTF-8 form of a control character
    // above ASCII. Those go, but the printable "[2J" after the escape stays.
    scores[0].player.alias = "Ev\x1b[2Jil\x07\xc2\x9b";
    standIn(ThroneType::a);
    openWith(scores);
    EXPECT_TRUE(shows("\"All Bend a Knee for our Famous Aristocrat Ev[2Jil!\""));
    EXPECT_TRUE(shows("The Monarch: Ev[2Jil, Owns Avalon Throne & worth 1000 Silver Coins"));
}

TEST_F(AristocratViewControllerTest, onlyAnAristocratCanShareTheirTitle)
{
    standIn(ThroneType::a);
    openWith(richest(3));
    // The tap itself succeeds, since the button is there for everyone. The refusal comes
    // afterwards, through the guide.
    ASSERT_TRUE(screen->tap("Share"));
    EXPECT_EQ(guideSays(), "Not able to Share your status, since you are not yet an Aristocrat in Vandry Quest");
}

}
