#include "items/ItemGroups.hpp"

#include "kit/EnumTable.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "world/PlayerLocation.hpp"

namespace tarnix {

std::vector<std::vector<std::shared_ptr<Item>>> ItemGroups::groupedItems(bool hideOwned)
{
    std::vector<std::vector<std::shared_ptr<Item>>> groups;
    for (auto category : kit::allCases<ItemUseCategory>()) {
        auto group = itemsInCategory(category, hideOwned);
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<std::shared_ptr<Item>> ItemGroups::itemsInCategory(ItemUseCategory category, bool hideOwned)
{
    std::vector<std::shared_ptr<Item>> result;
    int lockedCount = 0;
    for (const auto& item : catalogueItems()) {
        if (item->useCategory() != category) continue;
        if (hideOwned && playerOwns(item->itemId)) continue;
        if (item->isLocked) {
            if (lockedCount == maximumLockedPerGroup) continue;
            ++lockedCount;
        }
        result.push_back(item);
    }
    return result;
}

std::vector<std::shared_ptr<Item>> ItemGroups::catalogueItems()
{
    return {};
}

void ItemGroups::applyLocks(const std::vector<std::shared_ptr<Item>>& items)
{
    const auto level = Player::shared().stats->levelAtLastActionPageVisit;
    if (!level) return;
    for (const auto& item : items) item->isLocked = *level < item->unlockLevel();
}

bool ItemGroups::playerOwns(const std::string& itemId)
{
    return Player::shared().firstOwnedItem(itemId) != nullptr;
}

const PlayerLocation& ItemGroups::playerLocation()
{
    return *Player::shared().location;
}

}
