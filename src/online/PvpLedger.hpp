#pragma once
// The tame match's rules that touch the player's own things: which bets they can pay, a
// strike's damage, and what this computer remembers of each match. The other player's copy
// of the data can say anything, so our bet, tame, strength and maximum health are kept here
// per match, and coins move only from them: a bet only when the coins are there, a win or a
// refund once per match. The other side is kept too, as we first saw it: a copy of the game
// changed to heal its tame between turns is caught.
#include "items/Item.hpp"
#include "items/TameItem.hpp"
#include "online/MatchDetails.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

// The bet choices the player can pay, in order.
std::vector<std::int64_t> affordableBets();
std::int64_t silverCoinsOwned();

// Wood beats Water, Water beats Fire, Fire beats Wood.
bool hasElementAdvantage(TameItemType attacker, TameItemType defender);
// Half the strength, truncated: a draw from 1 to it, or 1 when it is below 1.
std::int64_t strikeBaseDamage(std::int64_t strength);
// 5 to 10 with the element advantage, else 0.
std::int64_t strikeElementDamage(TameItemType attacker, TameItemType defender);

class PvpLedger {
public:
    // Takes the bet and remembers the side, when the player owns the coins and has not
    // already paid into this match; answers whether it was paid.
    static bool payBet(const std::string& matchID, const TameMatchDetails& side);
    // Our side as we paid for it; none when we never entered the match.
    static std::optional<TameMatchDetails> ownSide(const std::string& matchID);
    // Puts our own bet, tame, strength and maximum health over what the data says of our
    // side, and keeps its health within our maximum.
    static void restoreOwnSide(const std::string& matchID, TameMatchDetails& side);
    // Three times our bet and a Golden Gem, once per match we paid into; the items given,
    // or none.
    static std::optional<std::vector<std::shared_ptr<Item>>> settleWin(const std::string& matchID);
    // Our bet back, once per match we paid into; the coins given, or none.
    static std::optional<std::vector<std::shared_ptr<Item>>> settleRefund(const std::string& matchID);
    // Whether the match was settled by a win, a refund or a loss.
    static bool isSettled(const std::string& matchID);
    // Our loss or quit: nothing is paid for it afterwards.
    static void settleLoss(const std::string& matchID);

    // Whether the other side keeps to what this computer saw of it: the same owner, tame
    // kind, strength and maximum health as at first sight, and no more health than it had
    // when last seen or left by our strike. The first sight is kept, as is a lower health.
    static bool admitEnemySide(const std::string& matchID, const TameMatchDetails& side);
    // The other side's health as our turn left it, once the network has taken the turn.
    static void noteEnemyHealth(const std::string& matchID, std::int64_t health);
};

}
