#pragma once
// The one tame match the match page works on: reads the two sides out of the match data,
// says what state the match is in, builds the local player's side from the favourite tame,
// passes the turn and ends the match.
#include "online/MatchDetails.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnix {

class PlayerInventory;

// The state of a match as the local player sees it.
enum class MatchState { waiting, ended, opponentTimedOut, opponentQuit, playersTurn };

class PvpStatus {
public:
    // Whether the match's current participant is the local player.
    static bool isLocalPlayersTurn(const kit::TurnBasedMatch& match);
};

// The tame that fights for the player: the first favourite; without one, a new Wood Critter
// when the player owns fewer than two tames, else the first owned. Stats taken from a
// damaged save are brought into the tames' range, so that the other player accepts them.
std::shared_ptr<TameItem> fightingTame(const PlayerInventory& inventory);

class MatchInterface {
public:
    // A turn's time-out: one day.
    static constexpr double turnTimeout = 86400;

    MatchState matchState() const;
    // Keeps the match and reads the sides from its data; data that is missing or refused
    // leaves the sides as they were (lastDataStatus tells which).
    void loadMatch(std::shared_ptr<kit::TurnBasedMatch> newMatch);
    // The local player's side, from the fighting tame and the bet; needs a match whose
    // current participant is seated.
    void preparePlayerTame(std::int64_t betAmount);
    void rebuildMatchDetails();
    // Hands the turn to the opponent, then back to the local player, with the current sides.
    void endTurn();
    void endMatch(bool won, std::optional<bool> timeExpired = std::nullopt);
    // Ends the match in the player's turn with the player's outcome quit and the other's won.
    void quitMatch();

    std::shared_ptr<kit::TurnBasedMatch> match;
    std::shared_ptr<MatchDetails> matchDetails;
    std::shared_ptr<TameMatchDetails> playerTame;
    std::shared_ptr<TameMatchDetails> enemyTame;
    MatchDataStatus lastDataStatus = MatchDataStatus::none;   // what the last loaded data held
};

}
