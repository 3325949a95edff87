/*
 * Answers the world rules from the shared player's location and inventory, and passes on their
 * redraw requests by raising flags in its temporary state.
 */
#include "state/SharedWorldPlayer.hpp"

#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "world/PlayerLocation.hpp"


namespace tarnix {

PlayerLocation& SharedWorldPlayer::location()
{
    return *Player::shared().location;
}

bool SharedWorldPlayer::holdsItem(std::string_view itemId) const
{
    return Player::shared().inventory->ownsItem(itemId);
}

bool SharedWorldPlayer::holdsMount() const
{
    return Player::shared().inventory->ownsItemOfFamily(ItemFamily::mounts);
}

// Only raises the flag, and raising it twice is the same as once; nothing in this class lowers it.
void SharedWorldPlayer::setInfiniteMapRefreshNeeded()
{
    Player::shared().temporaryState.isInfiniteMapRefreshNeeded = true;
}

void SharedWorldPlayer::setAtlantisOrHiveMapSectionRefreshNeeded()
{
    Player::shared().temporaryState.isAtlantisOrHiveMapSectionRefreshNeeded = true;
}

}
