/*
 * Sets the price of an inn stay by realm and takes coins or gems from an inventory, with the stack
 * counted before anything is removed.
 */
#include "activities/RestPayments.hpp"

#include "items/PlayerInventory.hpp"

#include <memory>

namespace tarnix {

std::int64_t RestPayments::innCoinCost(std::int64_t mapIndex)
{
    switch (mapIndex) {
    case 1: return 1000;
    case 2: return 10000;
    default: return 100;
    }
}

std::int64_t RestPayments::owned(const PlayerInventory& inventory, SpecialItemType type)
{
    const auto entry = inventory.firstOwnedItem(kit::rawValue(type));
    return entry ? entry->count() : 0;
}

bool RestPayments::pay(PlayerInventory& inventory, SpecialItemType type, std::int64_t price)
{
    // A negative price would pass the count check, so it is refused on its own.
    if (price < 0 || owned(inventory, type) < price) return false;
    if (price > 0) inventory.removeItem(std::make_shared<SpecialItem>(type, price), price);
    return true;
}

}
