#pragma once
// One player's side of turn-based matches in the tests: a listener that writes down every
// event as "chosen Ann", "moved Ann" or "quit Ann" with its match, and short calls that
// wait for the network's answer on the run loop.
#include "kit/GameNetwork.hpp"
#include "kit/RunLoop.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kittest {

class TurnRecorder : public kit::TurnBasedEventListener {
public:
    void receivedTurnEvent(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match,
                           bool didBecomeActive) override
    {
        events.push_back((didBecomeActive ? "chosen " : "moved ") + player.alias);
        matches.push_back(std::move(match));
    }
    void wantsToQuitMatch(const kit::NetworkPlayer& player, std::shared_ptr<kit::TurnBasedMatch> match) override
    {
        events.push_back("quit " + player.alias);
        matches.push_back(std::move(match));
    }
    std::vector<std::string> events;
    std::vector<std::shared_ptr<kit::TurnBasedMatch>> matches;
};

inline std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

inline std::shared_ptr<kit::TurnBasedMatch> startMatch(kit::GameNetwork& network)
{
    std::shared_ptr<kit::TurnBasedMatch> made;
    network.startMatch({}, [&](auto match, auto error) {
        EXPECT_FALSE(error);
        made = match;
    });
    kit::RunLoop::main().runPending();
    return made;
}

// The match as the network has it now for that player, or none.
inline std::shared_ptr<kit::TurnBasedMatch> reload(kit::GameNetwork& network, const std::string& matchID)
{
    std::shared_ptr<kit::TurnBasedMatch> found;
    network.loadMatches([&](auto matches, auto error) {
        EXPECT_FALSE(error);
        for (const auto& match : matches.value_or(std::vector<std::shared_ptr<kit::TurnBasedMatch>>{}))
            if (match->matchID == matchID) found = match;
    });
    kit::RunLoop::main().runPending();
    return found;
}

// Waits for a call that answers with an error or none.
template <typename Call>
std::optional<kit::NetworkError> answer(Call call)
{
    std::optional<kit::NetworkError> error;
    bool answered = false;
    call([&](std::optional<kit::NetworkError> given) {
        answered = true;
        error = given;
    });
    EXPECT_FALSE(answered) << "answered inside the call";
    kit::RunLoop::main().runPending();
    EXPECT_TRUE(answered);
    return error;
}

// The turn goes to the other seats first and back to the player last, as the game passes it.
inline std::optional<kit::NetworkError> passTurn(kit::GameNetwork& network, const std::shared_ptr<kit::TurnBasedMatch>& match,
                                                 const std::string& data, double timeout = 86400)
{
    std::vector<kit::TurnBasedParticipant> next, local;
    for (const auto& participant : match->participants)
        (participant.player && participant.player->teamPlayerId == network.localPlayer().teamPlayerId ? local : next)
            .push_back(participant);
    next.insert(next.end(), local.begin(), local.end());
    return answer([&](auto done) { network.endTurn(match, next, timeout, bytes(data), done); });
}

// Sets the outcome of the local player's seat and of every other seat, then ends the match.
inline std::optional<kit::NetworkError> endMatch(kit::GameNetwork& network, const std::shared_ptr<kit::TurnBasedMatch>& match,
                                                 kit::TurnBasedMatchOutcome mine, kit::TurnBasedMatchOutcome others,
                                                 const std::string& data = "end")
{
    for (auto& participant : match->participants)
        participant.matchOutcome =
            participant.player && participant.player->teamPlayerId == network.localPlayer().teamPlayerId ? mine : others;
    return answer([&](auto done) { network.endMatchInTurn(match, bytes(data), done); });
}

inline std::string seatText(const kit::TurnBasedParticipant& participant)
{
    return (participant.player ? participant.player->alias : std::string("open")) + ":" +
           std::string(kit::rawValue(participant.matchOutcome));
}

// "Ann:none Bob:none, current 1" and the match's status: what a test checks of a match.
inline std::string describe(const kit::TurnBasedMatch& match)
{
    std::string text;
    for (const auto& participant : match.participants) text += (text.empty() ? "" : " ") + seatText(participant);
    text += ", " + std::string(kit::rawValue(match.status));
    if (match.currentSeat) text += ", current " + std::to_string(*match.currentSeat);
    return text;
}

}
