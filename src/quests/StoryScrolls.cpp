/*
 * Gives the first story scroll on the start square.
 */
#include "quests/StoryScrolls.hpp"

#include "items/PlayerInventory.hpp"
#include "items/StoryItem.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

bool StoryScrolls::giveStartScroll(PlayerInventory& inventory, const PlayerLocation& location)
{
    const auto scroll = std::make_shared<StoryItem>(StoryItemType::story1, 1);
    // Only present ownership is asked, so a player who no longer has the scroll is given another.
    if (!location.isAtStartLocation() || inventory.ownsItem(scroll->itemId)) return false;
    inventory.addItem(scroll, 1);
    return true;
}

}
