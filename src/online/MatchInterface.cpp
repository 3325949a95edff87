/*
 * Holds one match and the two tames fighting in it, and moves them between the network's match
 * data and the local player. loadMatch decodes the data, sorts the tames by owner, lets PvpLedger
 * refuse an altered enemy side and then puts the paid-for values back on ours. preparePlayerTame
 * builds our side from the inventory instead. endTurn, endMatch and quitMatch each rebuild
 * matchDetails from playerTame and enemyTame before encoding, so a change to either side is what
 * goes out.
 */
#include "online/MatchInterface.hpp"

#include "items/PlayerInventory.hpp"
#include "core/Logger.hpp"
#include "kit/GameNetwork.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/PvpLedger.hpp"
#include "state/Player.hpp"

#include <algorithm>

namespace tarnix {

namespace {

const std::string& localPlayerId()
{
    return kit::GameNetwork::shared().localPlayer().teamPlayerId;
}

}

// A match with no current participant, or one whose seat has no player yet, counts as not our
// turn.
bool PvpStatus::isLocalPlayersTurn(const kit::TurnBasedMatch& match)
{
    const auto* current = match.currentParticipant();
    return current && current->player && current->player->teamPlayerId == localPlayerId();
}

std::shared_ptr<TameItem> fightingTame(const PlayerInventory& inventory)
{
    std::vector<std::shared_ptr<TameItem>> tames;
    // Items of the family that are not TameItem objects fail the cast and are left out, so they do
    // not count towards the two needed below.
    for (const auto& item : inventory.itemsOfFamily(ItemFamily::tames))
        if (auto tame = std::dynamic_pointer_cast<TameItem>(item)) tames.push_back(std::move(tame));
    for (const auto& tame : tames)
        if (tame->isFavouriteTame) return tame;
    // Fewer than two, not fewer than one: a single tame that is not the favourite sits out.
    if (tames.size() < 2) return std::make_shared<TameItem>(TameItemType::tame1, 1);
    return tames.front();
}

MatchState MatchInterface::matchState() const
{
    if (!match) return MatchState::waiting;
    // The status is read before the outcomes, so a match that is over answers ended even when the
    // opponent quit or ran out of time.
    if (match->status == kit::TurnBasedMatchStatus::ended) return MatchState::ended;
    const auto opponent = GameCenterFacade::shared().opponentParticipant(*match);
    if (opponent.matchOutcome == kit::TurnBasedMatchOutcome::quit) return MatchState::opponentQuit;
    if (opponent.matchOutcome == kit::TurnBasedMatchOutcome::timeExpired) return MatchState::opponentTimedOut;
    return PvpStatus::isLocalPlayersTurn(*match) ? MatchState::playersTurn : MatchState::waiting;
}

void MatchInterface::loadMatch(std::shared_ptr<kit::TurnBasedMatch> newMatch)
{
    // The new match is kept even when its data is then missing or refused; only the sides and
    // matchDetails stay behind in that case.
    match = std::move(newMatch);
    if (!match) return;
    auto decoded = PvpEncoder::decodeMatchData(*match);
    lastDataStatus = decoded.status;
    if (!decoded.details) return;
    const auto& tames = decoded.details->tames;
    const auto& local = localPlayerId();
    // Starting from the current sides lets data with a single tame leave the other side as it was.
    // An enemy pointer that has not changed also skips the ledger check below.
    auto ours = playerTame, theirs = enemyTame;
    if (tames.size() == 2) {
        // The order in the data is not relied on: the first tame is ours only when it carries our
        // player ID.
        const bool firstIsOurs = tames[0]->playerId == local;
        ours = firstIsOurs ? tames[0] : tames[1];
        theirs = firstIsOurs ? tames[1] : tames[0];
    } else if (tames.size() == 1) {
        (tames[0]->playerId == local ? ours : theirs) = tames[0];
    }
    // A side the other player healed or swapped since this computer saw it is refused
    // like data that cannot be read: the sides stay as they were.
    if (theirs && theirs != enemyTame && theirs->playerId != local &&
        !PvpLedger::admitEnemySide(match->matchID, *theirs)) {
        Logger::log(PvpEncoder::unarchiveErrorLine, false);
        lastDataStatus = MatchDataStatus::refused;
        return;
    }
    // The three members change together, and only after the enemy side is admitted, so a refusal
    // cannot leave new details beside old sides.
    matchDetails = decoded.details;
    playerTame = std::move(ours);
    enemyTame = std::move(theirs);
    // Our own side is what we paid for, whatever the other player's copy says of it.
    if (playerTame && playerTame->playerId == local) PvpLedger::restoreOwnSide(match->matchID, *playerTame);
}

void MatchInterface::preparePlayerTame(std::int64_t betAmount)
{
    // This replaces the whole side, so damage noted on an earlier playerTame is dropped.
    playerTame = std::make_shared<TameMatchDetails>();
    const auto tame = fightingTame(*Player::shared().inventory);
    playerTame->tameType = tame->tameItemType().value_or(TameItemType::tame1);
    // A saved health of 0 becomes 1, and one above tameStatMaximum becomes tameStatMaximum.
    playerTame->health = std::clamp<std::int64_t>(tame->health, 1, tameStatMaximum);
    // The tame enters at full health: the maximum is its clamped health at this moment.
    playerTame->maxHealth = playerTame->health;
    playerTame->strength = std::clamp<std::int64_t>(tame->strength, 1, tameStatMaximum);
    playerTame->betAmount = betAmount;
    // Without a match, or with an empty current seat, the ID and name stay as constructed.
    if (const auto* current = match ? match->currentParticipant() : nullptr; current && current->player) {
        playerTame->playerId = current->player->teamPlayerId;
        playerTame->playerName = current->player->alias;
    }
}

void MatchInterface::rebuildMatchDetails()
{
    // The details share the side objects rather than copying them, so later damage to a side shows
    // in matchDetails too. A missing side is skipped, which gives one tame or none.
    auto details = std::make_shared<MatchDetails>();
    if (playerTame) details->tames.push_back(playerTame);
    if (enemyTame) details->tames.push_back(enemyTame);
    matchDetails = std::move(details);
}

void MatchInterface::endTurn()
{
    rebuildMatchDetails();
    auto data = PvpEncoder::encodeMatchDetails(*matchDetails);
    if (!data || !match) return;
    auto& facade = GameCenterFacade::shared();
    // Once the network holds the turn, the other side's health as we left it is the most
    // it may come back with.
    std::optional<std::int64_t> enemyHealth;
    // Copied now, since the answer arrives later: the callback holds only values and does not
    // depend on this object or on which match it has loaded by then.
    if (enemyTame) enemyHealth = enemyTame->health;
    kit::GameNetwork::shared().endTurn(match, {facade.opponentParticipant(*match), facade.localParticipant(*match)},
                                       turnTimeout, std::move(*data),
                                       [matchID = match->matchID, enemyHealth](std::optional<kit::NetworkError> error) {
                                           // A failed hand-over leaves the ledger alone, because
                                           // the network did not take our strike.
                                           if (!error && enemyHealth) PvpLedger::noteEnemyHealth(matchID, *enemyHealth);
                                       });
}

void MatchInterface::endMatch(bool won, std::optional<bool> timeExpired)
{
    rebuildMatchDetails();
    auto data = PvpEncoder::encodeMatchDetails(*matchDetails);
    if (!data || !match) return;
    GameCenterFacade::shared().endMatch(match, std::move(*data), won, timeExpired);
}

void MatchInterface::quitMatch()
{
    rebuildMatchDetails();
    auto data = PvpEncoder::encodeMatchDetails(*matchDetails);
    if (!data || !match) return;
    const auto& local = localPlayerId();
    // The outcomes are set before the match is handed over to be ended. A seat without a player
    // counts as the other side and gets won.
    for (auto& participant : match->participants) {
        const bool ours = participant.player && participant.player->teamPlayerId == local;
        participant.matchOutcome = ours ? kit::TurnBasedMatchOutcome::quit : kit::TurnBasedMatchOutcome::won;
    }
    kit::GameNetwork::shared().endMatchInTurn(match, std::move(*data), [](auto error) {
        if (error) Logger::log("Error: " + error->localizedDescription, false);
    });
}

}
