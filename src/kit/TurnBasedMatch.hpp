#pragma once
// A turn-based match on the game network, as the network last told it: its seats in
// order, whose turn it is, each seat's outcome and the match data that the turns carry.
// Pages hold it through shared_ptr and set outcomes on its participants before they end
// the match; the network decides what it accepts.
#include "kit/Date.hpp"
#include "kit/GameNetworkStore.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// One seat of a match and who sits in it. A participant made outside any match (no seat)
// stands for nobody: the network passes over it.
struct TurnBasedParticipant {
    std::optional<NetworkPlayer> player;       // none: an open seat
    TurnBasedMatchOutcome matchOutcome = TurnBasedMatchOutcome::none;
    std::optional<Date> lastTurnDate;
    std::optional<Date> timeoutDate;           // the current participant's deadline, if any
    std::optional<std::size_t> seat;           // none: not a seat of any match
};

// What the matchmaker asks for.
struct TurnBasedMatchRequest {
    int minPlayers = 2;
    int maxPlayers = 2;
    int defaultNumberOfPlayers = 2;
};

class TurnBasedMatch {
public:
    // The participant whose turn it is; none once the match has ended.
    TurnBasedParticipant* currentParticipant();
    const TurnBasedParticipant* currentParticipant() const;

    std::string matchID;
    TurnBasedMatchStatus status = TurnBasedMatchStatus::unknown;
    std::vector<TurnBasedParticipant> participants;   // in seat order
    std::optional<std::size_t> currentSeat;
    Date creationDate;
    std::vector<std::uint8_t> matchData;
    std::int64_t version = 0;                         // the network's change mark when read
};

// The aliases of the match's other seated players, "Bob" or "Bob and Cat"; empty when
// every other seat is open.
std::string otherPlayersNames(const TurnBasedMatch& match, const std::string& localPlayerId);

// Hears the local player's match events; the network keeps it weakly.
class TurnBasedEventListener {
public:
    virtual ~TurnBasedEventListener() = default;
    // A match was chosen in the matchmaker (didBecomeActive true), or another player or
    // the network changed one of the player's matches (false).
    virtual void receivedTurnEvent(const NetworkPlayer&, std::shared_ptr<TurnBasedMatch>, bool /*didBecomeActive*/) {}
    // The player asked in the matchmaker to quit a match while it is their turn.
    virtual void wantsToQuitMatch(const NetworkPlayer&, std::shared_ptr<TurnBasedMatch>) {}
};

}
