#include "state/SharedWorldPlayer.hpp"

#include "items/PlayerInventory.hpp"
#include "state/Player.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>

namespace tarnix {

PlayerLocation& SharedWorldPlayer::location()
{
    return *Player::shared().location;
}

bool SharedWorldPlayer::holdsItem(std::string_view itemId) const
{
    return Player::shared().firstOwnedItem(itemId) != nullptr;
}

bool SharedWorldPlayer::holdsMount() const
{
    const auto& items = Player::shared().inventory->items;
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item && item->family() == ItemFamily::mounts; });
}

void SharedWorldPlayer::setInfiniteMapRefreshNeeded()
{
    Player::shared().temporaryState.isInfiniteMapRefreshNeeded = true;
}

void SharedWorldPlayer::setAtlantisOrHiveMapSectionRefreshNeeded()
{
    Player::shared().temporaryState.isAtlantisOrHiveMapSectionRefreshNeeded = true;
}

}
