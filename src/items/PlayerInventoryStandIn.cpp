// FIXME: a stand-in for the inventory's saved form and best shield, until the inventory
// itself lands; delete this file then.
#include "items/ArmourItem.hpp"
#include "items/PlayerInventory.hpp"

namespace tarnix {

std::shared_ptr<PlayerInventory> PlayerInventory::decode(kit::KeyedUnarchiver& coder)
{
    auto inventory = std::make_shared<PlayerInventory>();
    inventory->items = coder.decodeObjects<Item>(playerInventoryItemsKey).value_or(std::vector<std::shared_ptr<Item>>());
    return inventory;
}

void PlayerInventory::encode(kit::KeyedArchiver& coder) const
{
    coder.encodeObjects(items, playerInventoryItemsKey);
}

std::shared_ptr<ArmourItem> PlayerInventory::bestArmour() const
{
    std::shared_ptr<ArmourItem> best;
    for (const auto& item : items) {
        auto shield = std::dynamic_pointer_cast<ArmourItem>(item);
        if (shield && (!best || shield->defenceValue() > best->defenceValue())) best = shield;
    }
    return best;
}

}
