// The tame match page between Ann (here) and Bob (another client of the same network):
// entry, paying, a refund when nobody joins, a whole match to a win, and hostile data.
#include "online/pages/PvpViewController.hpp"

#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "kit/AlertController.hpp"
#include "kit/MatchPlayer.hpp"
#include "kit/Random.hpp"
#include "kit/SegmentedControl.hpp"
#include "online/PvpLedger.hpp"
#include "online/pages/OnlinePagesFixture.hpp"
#include "state/PlayerFigures.hpp"
#include "support/NetworkPlayers.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

using testsupport::bob;

// Plays tame matches between Ann's page and a second client for Bob over one store in memory.
// Turns are passed by hand: Ann starts, Bob joins and writes his move, and the match is reloaded
// from the store and given to handleTurn as a turn event would give it. Replies arrive through the
// run loop, so steps are followed by settle before their result is read. Ann started the match and
// is participant 0, Bob is participant 1. Most results are read from the coins in the shared
// inventory.
class PvpViewControllerTest : public OnlinePagesFixture {
protected:
    void SetUp() override
    {
        // The base class creates the store and Ann's network, which both signIn and Bob's client
        // need.
        OnlinePagesFixture::SetUp();
        signIn();
        bobsClient = std::make_unique<kit::GameNetwork>(store, bob);
        bobsClient->signIn();
        settle();
        auto tame = std::make_shared<TameItem>(TameItemType::tame1, 1);
        // The tests pass 6 as Ann's health when her tame is unhurt; the winning match passes 3 for
        // one that Bob has hit.
        tame->health = 6;
        tame->strength = 20;
        tame->isFavouriteTame = true;
        Player::shared().inventory->items.push_back(tame);
    }
    static void settle() { kit::RunLoop::main().runPending(); }
    static void setCoins(std::int64_t count)
    {
        // All coins are taken out first, so the count becomes the exact balance whatever an
        // earlier match left. For zero nothing is added back.
        Player::shared().inventory->removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, 1), silverCoinsOwned());
        if (count > 0)
            Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::coin, count), count);
    }
    static std::int64_t gems() { return Player::shared().inventory->ownedCount(SpecialItem(SpecialItemType::gem, 1)); }
    static std::shared_ptr<kit::TurnBasedMatch> reload(kit::GameNetwork& on, const std::string& matchID)
    {
        return kittest::reload(on, matchID);
    }
    // Ann starts a match on the page: it is hers with no data, so she pays and waits.
    std::shared_ptr<kit::TurnBasedMatch> annStarts(PvpViewController& page)
    {
        // Filled by the callback while the loop is drained, so it is null until settle has run.
        std::shared_ptr<kit::TurnBasedMatch> made;
        network->startMatch({}, [&](auto match, auto) { made = match; });
        settle();
        page.handleTurn(made);
        settle();
        // The page's turn changes the match in the store, so callers get a fresh copy and not the
        // one made before Ann paid.
        return reload(*network, made->matchID);
    }
    // Bob joins and passes back with his side first, as his copy of the game does.
    void bobJoinsAndMoves(const std::string& matchID, std::int64_t annsHealth, std::int64_t bobsHealth = 20)
    {
        std::shared_ptr<kit::TurnBasedMatch> joined;
        bobsClient->joinMatch(matchID, [&](auto match, auto) { joined = match; });
        settle();
        bobMoves(joined, annsHealth, bobsHealth);
    }
    void bobMoves(std::shared_ptr<kit::TurnBasedMatch> match, std::int64_t annsHealth, std::int64_t bobsHealth)
    {
        auto details = PvpEncoder::decodeMatchDetails(*match);
        // A failed assertion only leaves this helper, not the test that called it.
        ASSERT_TRUE(details);
        // Found by player id because the order varies: Bob writes his own side first. With a
        // single entry both ends are the same one, so the search holds on his first move too.
        auto anns = details->tames.back()->playerId == "T:ANN" ? details->tames.back() : details->tames.front();
        anns->health = annsHealth;
        anns->betAmount = 1000;   // what Bob's copy claims Ann paid
        auto bobs = std::make_shared<TameMatchDetails>();
        bobs->playerId = bob.teamPlayerId;
        bobs->playerName = bob.alias;
        bobs->tameType = TameItemType::tame2;
        bobs->health = bobsHealth;
        bobs->maxHealth = 20;
        bobs->strength = 10;
        bobs->betAmount = 50;
        MatchDetails written;
        written.tames = {bobs, anns};
        // Hands the turn to participant 0, Ann, with 86400 seconds, one day, to answer.
        bobsClient->endTurn(match, {match->participants[0]}, 86400, PvpEncoder::encodeMatchDetails(written).value(), nullptr);
        settle();
    }

    std::unique_ptr<kit::GameNetwork> bobsClient;
};

}

TEST_F(PvpViewControllerTest, theArenaOpensAtTheFirstBet)
{
    // One coin short of the lowest bet of 10. The page is opened anew after the coins change
    // below, so the second check sees a page that started with enough.
    setCoins(9);
    auto page = open<PvpViewController>();
    EXPECT_THAT(page->headerLabel->text(), testing::StartsWith("You need at least 10 Silver Coins to enter"));
    EXPECT_TRUE(page->findMatchButton->hidden);
    setCoins(120);
    auto again = open<PvpViewController>();
    EXPECT_FALSE(again->findMatchButton->hidden);
    EXPECT_THAT(lines(), testing::Contains(testing::StartsWith("Bet, 10 Coins")));
}

TEST_F(PvpViewControllerTest, aMatchNobodyJoinedRefundsTheOneBetPaid)
{
    setCoins(60);
    auto page = open<PvpViewController>();
    auto match = annStarts(*page);
    // 60 less the first bet of 10.
    EXPECT_EQ(silverCoinsOwned(), 50);
    // The turn came back to Ann after the day passed without a challenger.
    advance(86401);
    // The clock stands one second past the day allowed for a turn. The match is reloaded because
    // the copy from before the wait does not show that the turn has come back.
    page->handleTurn(reload(*network, match->matchID));
    settle();
    EXPECT_EQ(silverCoinsOwned(), 60);
    EXPECT_THAT(page->headerLabel->text(), testing::StartsWith("They were too slow to join."));
    // A repeated event pays nothing more.
    page->handleTurn(reload(*network, match->matchID));
    settle();
    EXPECT_EQ(silverCoinsOwned(), 60);
}

TEST_F(PvpViewControllerTest, aWholeMatchToAWinPaysThreeTimesTheOwnBetOnce)
{
    setCoins(10);
    auto page = open<PvpViewController>();
    auto match = annStarts(*page);
    EXPECT_EQ(silverCoinsOwned(), 0);
    // Bob's data claims Ann bet 1000: her payout comes from her own bet of 10.
    bobJoinsAndMoves(match->matchID, 3, 1);
    page->handleTurn(reload(*network, match->matchID));
    settle();
    // An enabled button shows that Bob's move was accepted and it is Ann's turn.
    ASSERT_TRUE(page->attackButton->enabled);
    // The draws are fixed so the attack is the same on each run. Bob's tame has 1 health left, so
    // this one hit ends the match.
    kit::Random::script({4, 0});
    page->attackEnemyTameButtonPressed();
    settle();
    // Three times Ann's own bet of 10. Trusting the figure in Bob's data would have paid 3000.
    EXPECT_EQ(silverCoinsOwned(), 30);
    EXPECT_EQ(gems(), 1);
    EXPECT_EQ(Player::shared().figures->pvpWinCount, 1);
    page->handleTurn(reload(*network, match->matchID));
    settle();
    EXPECT_EQ(silverCoinsOwned(), 30);
}

TEST_F(PvpViewControllerTest, hostileDataIsNeverANewMatchToPayFor)
{
    setCoins(100);
    auto page = open<PvpViewController>();
    auto match = annStarts(*page);
    EXPECT_EQ(silverCoinsOwned(), 90);
    std::shared_ptr<kit::TurnBasedMatch> joined;
    bobsClient->joinMatch(match->matchID, [&](auto found, auto) { joined = found; });
    settle();
    // Two braces are data, though not a readable match. Empty data is what marks a new match and
    // makes Ann pay, so this must not be taken for the same thing.
    bobsClient->endTurn(joined, {joined->participants[0]}, 86400, {'{', '}'}, nullptr);
    settle();
    page->handleTurn(reload(*network, match->matchID));
    settle();
    // Still 100 less the one bet of 10; a second payment would leave 80.
    EXPECT_EQ(silverCoinsOwned(), 90);
    EXPECT_EQ(page->headerLabel->text(), "The other player's match data could not be read.");
}

TEST_F(PvpViewControllerTest, aQuitLetsTheOtherPlayerWinAndBePaid)
{
    // Bob quits in his own turn: Ann, who paid 50, is paid for the win when she looks.
    setCoins(50);
    auto page = open<PvpViewController>();
    // Segment 0 is the bet of 10 and segment 1 the bet of 50. It is chosen before the match
    // starts, because that is when the bet is paid.
    page->betAmountSegmentedControl->setSelectedSegmentIndex(1);
    auto match = annStarts(*page);
    bobJoinsAndMoves(match->matchID, 6);
    page->handleTurn(reload(*network, match->matchID));
    settle();
    // The lowest draws do not defeat Bob's tame with its 20 health, so the match goes on and the
    // turn passes to Bob, who can then quit in it.
    kit::Random::script({0, 0});
    page->attackEnemyTameButtonPressed();
    settle();
    auto bobsTurn = reload(*bobsClient, match->matchID);
    // Bob's client settles the outcome of both sides before it ends the match: quit for himself,
    // won for Ann.
    for (auto& participant : bobsTurn->participants)
        participant.matchOutcome = participant.player->teamPlayerId == bob.teamPlayerId ? kit::TurnBasedMatchOutcome::quit
                                                                                        : kit::TurnBasedMatchOutcome::won;
    bobsClient->endMatchInTurn(bobsTurn, bobsTurn->matchData, nullptr);
    settle();
    page->handleTurn(reload(*network, match->matchID));
    settle();
    // Ann's 50 coins all went into the bet, so the 150 are the payout alone, three times 50.
    EXPECT_EQ(silverCoinsOwned(), 150);
    EXPECT_EQ(gems(), 1);

    // Ann quits in her turn: her outcome is quit, Bob's won, and nothing comes back to her.
    setCoins(10);
    page = open<PvpViewController>();
    auto second = annStarts(*page);
    bobJoinsAndMoves(second->matchID, 6);
    page->quitMatch(reload(*network, second->matchID));
    settle();
    // Read through Bob's client, so the outcomes checked are those that reached the store and not
    // just Ann's copy.
    const auto ended = reload(*bobsClient, second->matchID);
    EXPECT_EQ(ended->status, kit::TurnBasedMatchStatus::ended);
    EXPECT_EQ(ended->participants[0].matchOutcome, kit::TurnBasedMatchOutcome::quit);
    EXPECT_EQ(ended->participants[1].matchOutcome, kit::TurnBasedMatchOutcome::won);
    page->handleTurn(ended);
    settle();
    // The 10 coins went into the bet, and looking at the ended match again brings neither a refund
    // nor a win.
    EXPECT_EQ(silverCoinsOwned(), 0);
}


TEST_F(PvpViewControllerTest, aReplyThatHealsTheEnemyTameIsRefusedWithTheErrorAlert)
{
    setCoins(10);
    auto page = open<PvpViewController>();
    auto match = annStarts(*page);
    bobJoinsAndMoves(match->matchID, 6);
    page->handleTurn(reload(*network, match->matchID));
    settle();
    kit::Random::script({0, 0});   // 1 base and 5 element damage: Bob's Water Lizard drops to 14
    page->attackEnemyTameButtonPressed();
    settle();

    // Bob's changed game answers with the lizard back at 20.
    bobMoves(reload(*bobsClient, match->matchID), 6, 20);
    // Bob's tame was left at 14, and the data now handed over says 20. A tame's health may not
    // rise between turns, so the page must refuse the whole move.
    page->handleTurn(reload(*network, match->matchID));
    settle();
    auto* alert = dynamic_cast<kit::AlertController*>(screen->topPage());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Error KJD211");
    EXPECT_EQ(alert->message(), "The other player's match data could not be read.");
    EXPECT_FALSE(page->attackButton->enabled);
    // The label keeps the 14 that Ann's attack left, so the refused figure never reaches the page.
    EXPECT_EQ(page->rightTameHealthLabel->accessibilityLabel(), "Health: 14 of 20");
    // The bet of 10 stays paid: a refused move counts neither as a win nor as a match to refund.
    EXPECT_EQ(silverCoinsOwned(), 0);
    EXPECT_EQ(gems(), 0);
}

}
