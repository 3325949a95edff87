/*
 * Cuts a catalogue's list into groups by use. groupedItems asks itemsInCategory for each category,
 * which calls the virtual catalogueItems and filters the result; a derived catalogue supplies that
 * list and can mark it with applyLocks first.
 */
#include "items/ItemGroups.hpp"

#include "items/PlayerInventory.hpp"
#include "kit/EnumTable.hpp"

namespace tarnix {

bool CataloguePlayer::owns(std::string_view itemId) const
{
    // A null inventory counts as owning nothing.
    return inventory && inventory->ownsItem(itemId);
}

std::vector<std::vector<std::shared_ptr<Item>>> ItemGroups::groupedItems(const CataloguePlayer& player, bool hideOwned)
{
    std::vector<std::vector<std::shared_ptr<Item>>> groups;
    for (auto category : kit::allCases<ItemUseCategory>()) {
        auto group = itemsInCategory(player, category, hideOwned);
        if (!group.empty()) groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<std::shared_ptr<Item>> ItemGroups::itemsInCategory(const CataloguePlayer& player, ItemUseCategory category,
                                                               bool hideOwned)
{
    std::vector<std::shared_ptr<Item>> result;
    int lockedCount = 0;
    for (const auto& item : catalogueItems(player)) {
        if (item->useCategory() != category) continue;
        // Owned items drop out before locks are counted, so a hidden one uses up none of the three
        // locked places.
        if (hideOwned && player.owns(item->itemId)) continue;
        if (item->isLocked) {
            // Goes on instead of stopping, because unlocked items may follow later in the list.
            if (lockedCount == maximumLockedPerGroup) continue;
            ++lockedCount;
        }
        result.push_back(item);
    }
    return result;
}

std::vector<std::shared_ptr<Item>> ItemGroups::catalogueItems(const CataloguePlayer&)
{
    return {};
}

void ItemGroups::applyLocks(const std::vector<std::shared_ptr<Item>>& items, std::optional<std::int64_t> level)
{
    if (!level) return;
    // Clears old marks as well as setting new ones. The unlock level itself is enough: level 7
    // opens an item of unlock level 7.
    for (const auto& item : items) item->isLocked = *level < item->unlockLevel();
}

}
