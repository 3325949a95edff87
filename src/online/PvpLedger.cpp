/*
 * Works out bets and strike damage, and keeps a record of each match in the user defaults under
 * two prefixes, one for our side and one for the enemy's. payBet opens our record, and ownSide
 * reads it back for restoreOwnSide and the settle calls. Win, refund and loss share one settled
 * flag, so whichever comes first decides what is paid. The enemy's record is opened by the first
 * admitEnemySide, after which its health can only go down.
 */
#include "online/PvpLedger.hpp"

#include "core/RandomInt.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/EnumTable.hpp"
#include "state/Player.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// For a match "m1" and the field "bet" this gives "pvpOwnSide.m1.bet". Changing the form would cut
// off the records already saved.
std::string key(const std::string& matchID, const char* field)
{
    return "pvpOwnSide." + matchID + "." + field;
}

std::string enemyKey(const std::string& matchID, const char* field)
{
    return "pvpEnemySide." + matchID + "." + field;
}

// A coin item used to name the kind when counting and removing; the amount is passed separately.
std::shared_ptr<Item> ledgerCoins()
{
    return std::make_shared<SpecialItem>(SpecialItemType::coin, 1);
}

}

std::int64_t silverCoinsOwned()
{
    return Player::shared().inventory->ownedCount(*ledgerCoins());
}

std::vector<std::int64_t> affordableBets()
{
    const auto owned = silverCoinsOwned();
    std::vector<std::int64_t> bets;
    for (const auto bet : pvpBetOptions)
        if (bet <= owned) bets.push_back(bet);
    return bets;
}

bool hasElementAdvantage(TameItemType attacker, TameItemType defender)
{
    using T = TameItemType;
    return (attacker == T::tame1 && defender == T::tame2) || (attacker == T::tame2 && defender == T::tame3) ||
           (attacker == T::tame3 && defender == T::tame1);
}

std::int64_t strikeBaseDamage(std::int64_t strength)
{
    // A strength of 9 gives a half of 4 and so a draw from 1 to 4. A strength of 1 gives 0, which
    // takes the fixed 1 rather than asking for a draw from nothing.
    const auto half = strength / 2;
    return half >= 1 ? randomInt(half) + 1 : 1;
}

std::int64_t strikeElementDamage(TameItemType attacker, TameItemType defender)
{
    // The draw adds 0 to 5 to the base of 5.
    return hasElementAdvantage(attacker, defender) ? randomInt(6) + 5 : 0;
}

// All refusals come before the coins are taken, so a false answer has changed neither the
// inventory nor the record.
bool PvpLedger::payBet(const std::string& matchID, const TameMatchDetails& side)
{
    if (matchID.empty() || ownSide(matchID)) return false;
    if (std::find(pvpBetOptions.begin(), pvpBetOptions.end(), side.betAmount) == pvpBetOptions.end()) return false;
    if (silverCoinsOwned() < side.betAmount) return false;
    Player::shared().inventory->removeItem(ledgerCoins(), side.betAmount);
    UserDefaultsFacade::setString(key(matchID, "tame"), std::string(kit::rawValue(side.tameType)));
    UserDefaultsFacade::setInteger(key(matchID, "strength"), side.strength);
    UserDefaultsFacade::setInteger(key(matchID, "maxHealth"), side.maxHealth);
    // The bet is the field ownSide looks for, so its presence is what marks the match as paid
    // into.
    UserDefaultsFacade::setInteger(key(matchID, "bet"), side.betAmount);
    return true;
}

std::optional<TameMatchDetails> PvpLedger::ownSide(const std::string& matchID)
{
    if (!UserDefaultsFacade::hasValue(key(matchID, "bet"))) return std::nullopt;
    TameMatchDetails side;
    side.tameType = kit::fromRawValue<TameItemType>(UserDefaultsFacade::stringValue(key(matchID, "tame"), ""))
                        .value_or(TameItemType::tame1);
    // Stored numbers are brought into range again on reading: a strength of 0 comes back as 1.
    side.strength = std::clamp<std::int64_t>(UserDefaultsFacade::integerValue(key(matchID, "strength"), 1), 1, tameStatMaximum);
    side.maxHealth =
        std::clamp<std::int64_t>(UserDefaultsFacade::integerValue(key(matchID, "maxHealth"), 1), 1, tameStatMaximum);
    side.betAmount = UserDefaultsFacade::integerValue(key(matchID, "bet"), 0);
    // Health is not part of the record, so the side comes back at full health; restoreOwnSide
    // therefore keeps the health from the match data.
    side.health = side.maxHealth;
    return side;
}

void PvpLedger::restoreOwnSide(const std::string& matchID, TameMatchDetails& side)
{
    const auto own = ownSide(matchID);
    if (!own) return;
    side.tameType = own->tameType;
    side.strength = own->strength;
    side.maxHealth = own->maxHealth;
    side.betAmount = own->betAmount;
    // The lower limit is 0, not 1, so that a beaten tame stays beaten. With a maximum of 50, a
    // health of 70 becomes 50.
    side.health = std::clamp<std::int64_t>(side.health, 0, own->maxHealth);
}

bool PvpLedger::isSettled(const std::string& matchID)
{
    return UserDefaultsFacade::boolValue(key(matchID, "settled"), false);
}

void PvpLedger::settleLoss(const std::string& matchID)
{
    // Without a paid bet there is nothing to settle, and no flag is written.
    if (ownSide(matchID)) UserDefaultsFacade::setBool(key(matchID, "settled"), true);
}

std::optional<std::vector<std::shared_ptr<Item>>> PvpLedger::settleWin(const std::string& matchID)
{
    const auto own = ownSide(matchID);
    if (!own || isSettled(matchID)) return std::nullopt;
    // The flag is set before the items are added, so a second call finds the match settled and
    // gives nothing.
    UserDefaultsFacade::setBool(key(matchID, "settled"), true);
    // A bet of 100 gives 300 coins, the player's own stake included since payBet took it.
    std::vector<std::shared_ptr<Item>> rewards{std::make_shared<SpecialItem>(SpecialItemType::coin, own->betAmount * 3),
                                               std::make_shared<SpecialItem>(SpecialItemType::gem, 1)};
    for (const auto& item : rewards) Player::shared().inventory->addItem(item, item->count());
    return rewards;
}

std::optional<std::vector<std::shared_ptr<Item>>> PvpLedger::settleRefund(const std::string& matchID)
{
    const auto own = ownSide(matchID);
    if (!own || isSettled(matchID)) return std::nullopt;
    // This is the flag settleWin uses, so a refunded match cannot be won afterwards, nor a won one
    // refunded.
    UserDefaultsFacade::setBool(key(matchID, "settled"), true);
    std::vector<std::shared_ptr<Item>> refund{std::make_shared<SpecialItem>(SpecialItemType::coin, own->betAmount)};
    Player::shared().inventory->addItem(refund.front(), own->betAmount);
    return refund;
}

bool PvpLedger::admitEnemySide(const std::string& matchID, const TameMatchDetails& side)
{
    // Without an ID there is no key to keep a record under, so the side is admitted unchecked.
    if (matchID.empty()) return true;
    const auto tame = std::string(kit::rawValue(side.tameType));
    if (!UserDefaultsFacade::hasValue(enemyKey(matchID, "health"))) {
        UserDefaultsFacade::setString(enemyKey(matchID, "player"), side.playerId);
        UserDefaultsFacade::setString(enemyKey(matchID, "tame"), tame);
        UserDefaultsFacade::setInteger(enemyKey(matchID, "strength"), side.strength);
        UserDefaultsFacade::setInteger(enemyKey(matchID, "maxHealth"), side.maxHealth);
        UserDefaultsFacade::setInteger(enemyKey(matchID, "health"), side.health);
        return true;
    }
    const bool same = UserDefaultsFacade::stringValue(enemyKey(matchID, "player"), "") == side.playerId &&
                      UserDefaultsFacade::stringValue(enemyKey(matchID, "tame"), "") == tame &&
                      UserDefaultsFacade::integerValue(enemyKey(matchID, "strength"), 0) == side.strength &&
                      UserDefaultsFacade::integerValue(enemyKey(matchID, "maxHealth"), 0) == side.maxHealth;
    const auto health = UserDefaultsFacade::integerValue(enemyKey(matchID, "health"), 0);
    // With 40 remembered, a health of 35 is admitted and becomes the new limit; a later 40 is then
    // refused.
    if (!same || side.health > health) return false;
    if (side.health < health) UserDefaultsFacade::setInteger(enemyKey(matchID, "health"), side.health);
    return true;
}

void PvpLedger::noteEnemyHealth(const std::string& matchID, std::int64_t health)
{
    const auto key = enemyKey(matchID, "health");
    if (matchID.empty() || !UserDefaultsFacade::hasValue(key)) return;
    // A health equal to or above the remembered one is ignored, so this call can tighten the limit
    // but not loosen it.
    if (health < UserDefaultsFacade::integerValue(key, 0)) UserDefaultsFacade::setInteger(key, health);
}

}
