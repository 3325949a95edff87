// A tame match's sides and turns through a game network kept in memory: Ann plays here
// (the shared network), Bob on another client of it.
#include "online/MatchInterface.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "state/Player.hpp"
#include "kit/MatchPlayer.hpp"
#include "support/GameTest.hpp"
#include "support/NetworkPlayers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnix {
namespace {

using kit::TurnBasedMatchOutcome;

using testsupport::ann;
using testsupport::bob;

std::shared_ptr<TameItem> tame(TameItemType type, std::int64_t health, std::int64_t strength, bool favourite = false)
{
    auto item = std::make_shared<TameItem>(type, 1);
    item->health = health;
    item->strength = strength;
    item->isFavouriteTame = favourite;
    return item;
}

class MatchInterfaceTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        store = kit::makeMemoryNetworkStore();
        auto local = std::make_unique<kit::GameNetwork>(store, ann);
        network = local.get();
        network->signIn();
        kit::GameNetwork::installShared(std::move(local));
        bobsClient = std::make_unique<kit::GameNetwork>(store, bob);
        bobsClient->signIn();
        settle();
        kit::Console::startCapture();
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }

    static void settle() { kit::RunLoop::main().runPending(); }
    static void give(std::shared_ptr<TameItem> item) { Player::shared().inventory->items.push_back(std::move(item)); }

    static std::shared_ptr<kit::TurnBasedMatch> reload(kit::GameNetwork& on, const std::string& matchID)
    {
        return kittest::reload(on, matchID);
    }
    // Ann starts a match, pays 10 and passes the turn to the open seat.
    std::shared_ptr<kit::TurnBasedMatch> annWaitsForAChallenger(MatchInterface& anns)
    {
        std::shared_ptr<kit::TurnBasedMatch> made;
        network->startMatch({}, [&](auto match, auto) { made = match; });
        settle();
        anns.loadMatch(made);
        anns.preparePlayerTame(10);
        anns.endTurn();
        settle();
        return made;
    }
    // Bob joins Ann's match; the network hands him the match as his own client sees it.
    std::shared_ptr<kit::TurnBasedMatch> bobJoins(const std::string& matchID)
    {
        std::shared_ptr<kit::TurnBasedMatch> joined;
        bobsClient->joinMatch(matchID, [&](auto match, auto) { joined = match; });
        settle();
        return joined;
    }
    // Passes Bob's turn with his side and Ann's in the data, as his copy of the game writes it.
    void bobMoves(const std::shared_ptr<kit::TurnBasedMatch>& match, const MatchDetails& details)
    {
        bobsClient->endTurn(match, {match->participants[0], match->participants[1]}, MatchInterface::turnTimeout,
                            PvpEncoder::encodeMatchDetails(details).value(), nullptr);
        settle();
    }

    std::shared_ptr<kit::GameNetworkStore> store;
    kit::GameNetwork* network = nullptr;
    std::unique_ptr<kit::GameNetwork> bobsClient;
};

TEST_F(MatchInterfaceTest, theFightingTameIsTheFavouriteOrAStandIn)
{
    // No tames, or a single one that is not the favourite: a fresh Wood Critter.
    EXPECT_EQ(fightingTame(*Player::shared().inventory)->tameItemType(), TameItemType::tame1);
    const auto lone = tame(TameItemType::tame3, 5, 6);
    give(lone);
    const auto standIn = fightingTame(*Player::shared().inventory);
    EXPECT_NE(standIn, lone);
    EXPECT_EQ(standIn->tameItemType(), TameItemType::tame1);
    EXPECT_EQ(Player::shared().inventory->items.size(), 1u);   // the stand-in is not kept

    // Two without a favourite: the first of the list; a favourite wins wherever it is.
    const auto second = tame(TameItemType::tame2, 7, 8);
    give(second);
    EXPECT_EQ(fightingTame(*Player::shared().inventory), Player::shared().inventory->itemsOfFamily(ItemFamily::tames).front());
    second->isFavouriteTame = true;
    EXPECT_EQ(fightingTame(*Player::shared().inventory), second);
}

TEST_F(MatchInterfaceTest, thePlayersSideComesFromTheFavouriteWithStatsInRange)
{
    give(tame(TameItemType::tame2, 12, 17, true));
    MatchInterface anns;
    std::shared_ptr<kit::TurnBasedMatch> made;
    network->startMatch({}, [&](auto match, auto) { made = match; });
    settle();
    anns.loadMatch(made);
    anns.preparePlayerTame(50);
    const auto& side = *anns.playerTame;
    using I = std::int64_t;
    EXPECT_EQ(std::make_tuple(side.playerId, side.playerName, side.tameType, side.health, side.maxHealth, side.strength,
                              side.betAmount),
              std::make_tuple(ann.teamPlayerId, ann.alias, TameItemType::tame2, I{12}, I{12}, I{17}, I{50}));

    // A damaged save's tame is brought into the range the other player accepts.
    Player::shared().inventory->items.clear();
    give(tame(TameItemType::tame3, 0, 999, true));
    anns.preparePlayerTame(50);
    EXPECT_EQ(anns.playerTame->health, 1);
    EXPECT_EQ(anns.playerTame->maxHealth, 1);
    EXPECT_EQ(anns.playerTame->strength, 20);
}

TEST_F(MatchInterfaceTest, aMatchGoesFromCreatorToChallengerAndBack)
{
    give(tame(TameItemType::tame1, 15, 9, true));
    MatchInterface anns;
    EXPECT_EQ(anns.matchState(), MatchState::waiting);   // no match yet

    auto match = annWaitsForAChallenger(anns);
    anns.loadMatch(reload(*network, match->matchID));
    EXPECT_EQ(anns.matchState(), MatchState::waiting);
    ASSERT_TRUE(anns.matchDetails);
    EXPECT_EQ(anns.matchDetails->tames.size(), 1u);

    // Bob's turn (his copy of the game reads the data itself): Ann's side alone.
    auto joined = bobJoins(match->matchID);
    ASSERT_TRUE(joined);
    const auto seen = PvpEncoder::decodeMatchDetails(*joined);
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->tames.size(), 1u);
    auto annsSide = seen->tames[0];
    EXPECT_EQ(annsSide->playerId, ann.teamPlayerId);
    EXPECT_EQ(annsSide->betAmount, 10);

    // Bob strikes and passes the turn: his side first, Ann's second.
    auto bobsSide = std::make_shared<TameMatchDetails>();
    bobsSide->playerId = bob.teamPlayerId;
    bobsSide->playerName = bob.alias;
    bobsSide->health = bobsSide->maxHealth = bobsSide->strength = 10;
    bobsSide->betAmount = 100;
    annsSide->health = 11;
    MatchDetails written;
    written.tames = {bobsSide, annsSide};
    bobMoves(joined, written);

    anns.loadMatch(reload(*network, match->matchID));
    EXPECT_EQ(anns.matchState(), MatchState::playersTurn);
    EXPECT_EQ(anns.playerTame->playerId, ann.teamPlayerId);
    EXPECT_EQ(anns.playerTame->health, 11);
    EXPECT_EQ(anns.enemyTame->playerId, bob.teamPlayerId);

    // Ann passes: the opponent comes first in the order given, so Bob has the turn.
    anns.endTurn();
    settle();
    auto bobsView = reload(*bobsClient, match->matchID);
    ASSERT_TRUE(bobsView->currentSeat);
    EXPECT_EQ(*bobsView->currentSeat, 1u);
    EXPECT_EQ(bobsView->currentParticipant()->timeoutDate->secondsSince1970 - kit::Date::now().secondsSince1970,
              MatchInterface::turnTimeout);
    anns.loadMatch(reload(*network, match->matchID));
    EXPECT_EQ(anns.matchState(), MatchState::waiting);

    // Bob passes again; Ann's strike wins, and the match has ended for both.
    bobMoves(bobsView, written);
    anns.loadMatch(reload(*network, match->matchID));
    anns.enemyTame->health = 0;
    anns.endMatch(true);
    settle();
    anns.loadMatch(reload(*network, match->matchID));
    EXPECT_EQ(anns.matchState(), MatchState::ended);
    EXPECT_EQ(anns.enemyTame->health, 0);
    const auto final = reload(*bobsClient, match->matchID);
    EXPECT_EQ(final->participants[0].matchOutcome, TurnBasedMatchOutcome::won);
    EXPECT_EQ(final->participants[1].matchOutcome, TurnBasedMatchOutcome::lost);
}

TEST_F(MatchInterfaceTest, theOpponentsQuitOrTimeOutShowsBeforeTheMatchEnds)
{
    MatchInterface anns;
    auto match = annWaitsForAChallenger(anns);
    auto joined = bobJoins(match->matchID);
    bobMoves(joined, *PvpEncoder::decodeMatchDetails(*joined));

    // Bob quits while it is Ann's turn: the match goes on, with Ann alone in play.
    bobsClient->participantQuitOutOfTurn(reload(*bobsClient, match->matchID), nullptr);
    settle();
    anns.loadMatch(reload(*network, match->matchID));
    EXPECT_NE(anns.match->status, kit::TurnBasedMatchStatus::ended);
    EXPECT_EQ(anns.matchState(), MatchState::opponentQuit);

    // Another match: Bob lets his day run out.
    MatchInterface again;
    auto second = annWaitsForAChallenger(again);
    bobJoins(second->matchID);
    advance(MatchInterface::turnTimeout + 1);
    again.loadMatch(reload(*network, second->matchID));
    EXPECT_EQ(again.matchState(), MatchState::opponentTimedOut);
}

TEST_F(MatchInterfaceTest, sidesKeepTheirPlacesUnlessTheDataSaysOtherwise)
{
    MatchInterface anns;
    auto match = annWaitsForAChallenger(anns);
    const auto ownSide = anns.playerTame;

    // Refused data leaves the sides as they were, and is told apart from no data.
    auto hostile = std::make_shared<kit::TurnBasedMatch>(*reload(*network, match->matchID));
    hostile->matchData = {'{', '}'};
    anns.loadMatch(hostile);
    EXPECT_EQ(anns.lastDataStatus, MatchDataStatus::refused);
    EXPECT_EQ(anns.playerTame, ownSide);
    EXPECT_FALSE(anns.enemyTame);
    hostile->matchData.clear();
    anns.loadMatch(hostile);
    EXPECT_EQ(anns.lastDataStatus, MatchDataStatus::none);
    EXPECT_EQ(anns.playerTame, ownSide);

    // Two sides, neither Ann's (she looks on at a match of Bob and Cat): the second is hers.
    kit::TurnBasedMatch others;
    others.participants.resize(2);
    others.participants[0].player = bob;
    others.participants[1].player = kit::NetworkPlayer{"T:CAT", "Cat", "Cat"};
    MatchDetails both;
    for (const auto* id : {"T:BOB", "T:CAT"}) {
        auto side = std::make_shared<TameMatchDetails>();
        side->playerId = id;
        side->health = side->maxHealth = side->strength = 5;
        side->betAmount = 10;
        both.tames.push_back(side);
    }
    others.matchData = PvpEncoder::encodeMatchDetails(both).value();
    anns.loadMatch(std::make_shared<kit::TurnBasedMatch>(others));
    EXPECT_EQ(anns.playerTame->playerId, "T:CAT");
    EXPECT_EQ(anns.enemyTame->playerId, "T:BOB");
}

}

TEST_F(MatchInterfaceTest, anOpponentWhoHealsOrSwapsTheirTameIsRefused)
{
    // Bob enters with a Fire Reptile of 15/15 and strength 10; Ann's strike leaves it at 12.
    struct Reply {
        const char* what;
        std::int64_t health, maxHealth, strength;
        TameItemType type;
        bool accepted;
    };
    const std::vector<Reply> replies{
        {"health as Ann left it", 12, 15, 10, TameItemType::tame3, true},
        {"health lower still", 4, 15, 10, TameItemType::tame3, true},
        {"health one point back", 13, 15, 10, TameItemType::tame3, false},
        {"health back to full", 15, 15, 10, TameItemType::tame3, false},
        {"maximum and health raised", 20, 20, 10, TameItemType::tame3, false},
        {"maximum lowered", 12, 14, 10, TameItemType::tame3, false},
        {"strength raised", 12, 15, 20, TameItemType::tame3, false},
        {"another kind", 12, 15, 10, TameItemType::tame1, false},
    };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.what);
        MatchInterface anns;
        auto match = annWaitsForAChallenger(anns);
        auto joined = bobJoins(match->matchID);
        auto annsSide = PvpEncoder::decodeMatchDetails(*joined)->tames.front();
        auto bobsSide = std::make_shared<TameMatchDetails>();
        bobsSide->playerId = bob.teamPlayerId;
        bobsSide->playerName = bob.alias;
        bobsSide->tameType = TameItemType::tame3;
        bobsSide->health = bobsSide->maxHealth = 15;
        bobsSide->strength = 10;
        bobsSide->betAmount = 10;
        MatchDetails first;
        first.tames = {bobsSide, annsSide};
        bobMoves(joined, first);

        anns.loadMatch(reload(*network, match->matchID));
        ASSERT_EQ(anns.lastDataStatus, MatchDataStatus::valid);
        anns.enemyTame->health = 12;
        anns.endTurn();
        settle();

        auto changed = std::make_shared<TameMatchDetails>(*bobsSide);
        changed->health = reply.health;
        changed->maxHealth = reply.maxHealth;
        changed->strength = reply.strength;
        changed->tameType = reply.type;
        MatchDetails second;
        second.tames = {changed, annsSide};
        bobMoves(reload(*bobsClient, match->matchID), second);

        anns.loadMatch(reload(*network, match->matchID));
        EXPECT_EQ(anns.lastDataStatus, reply.accepted ? MatchDataStatus::valid : MatchDataStatus::refused);
        EXPECT_EQ(anns.enemyTame->health, reply.accepted ? reply.health : 12);
        EXPECT_EQ(anns.enemyTame->tameType, TameItemType::tame3);
        EXPECT_EQ(anns.enemyTame->maxHealth, 15);
    }
}

}
