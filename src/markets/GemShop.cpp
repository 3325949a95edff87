/*
 * Counts and spends gems and delivers what was bought. pay and handOver are separate calls, and
 * handOver does not look at payment, so a caller goes on to it only after pay has answered true.
 */
#include "markets/GemShop.hpp"

#include "core/ActionType.hpp"
#include "core/SwappedItemKey.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "quests/PlayerJournal.hpp"

namespace tarnix {

std::int64_t GemShop::ownedGems(const PlayerInventory& inventory)
{
    const auto gems = inventory.firstOwnedItem(gemItemId);
    return gems ? gems->count() : 0;
}

bool GemShop::pay(PlayerInventory& inventory, std::int64_t price)
{
    // With 5 gems a price of 5 passes, while 6 is refused before anything is removed.
    if (price < 0 || ownedGems(inventory) < price) return false;
    if (price > 0) inventory.removeItem(std::make_shared<SpecialItem>(SpecialItemType::gem, price), price);
    return true;
}

void GemShop::handOver(PlayerInventory& inventory, PlayerJournal& journal, const std::vector<std::shared_ptr<Item>>& items)
{
    for (const auto& item : items) {
        if (item) inventory.addItem(item, item->count());
    }
    for (const auto& item : items) {
        if (!item) continue;
        const auto key = swappedItemKey(item->itemId);
        // Only a missing mark is written, so a stored value, even false, stays as it is.
        if (!UserDefaultsFacade::hasValue(key)) UserDefaultsFacade::setBool(key, true);
    }
    // Purchases are journalled under the coin market, as they always have been.
    journal.addEntryWithGains("Purchased some items!", ActionType::coinMarket, std::nullopt, items);
}

}
