/*
 * Connects the quest rules to the shared player and keeps no state itself; the references it
 * returns lead straight into the player's own parts.
 */
#include "state/SharedQuestPlayer.hpp"

#include "items/PlayerInventory.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

std::int64_t SharedQuestPlayer::level() const
{
    return Player::shared().stats->level();
}

// Event multipliers in Stats::addXp apply to this amount, so pass the plain prize.
void SharedQuestPlayer::addXp(std::int64_t amount)
{
    Player::shared().stats->addXp(amount);
}

PlayerInventory& SharedQuestPlayer::inventory()
{
    return *Player::shared().inventory;
}

const PlayerLocation& SharedQuestPlayer::location() const
{
    return *Player::shared().location;
}

PlayerJournal& SharedQuestPlayer::journal()
{
    return *Player::shared().journal;
}

}
