/*
 * Carries out one trade for the shared player and answers what a page asks around it. canPay and
 * the missing-recipe methods take nothing; swap grants, charges, journals and gives experience
 * without a check of its own, so canPay comes before it. The stored actionType selects the journal
 * wording and the experience through words, and without one the plain trade entry applies.
 */
#include "markets/SwapFacade.hpp"

#include "core/SwappedItemKey.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceRequirements.hpp"
#include "items/SpecialItem.hpp"
#include "markets/GemShop.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"

namespace tarnix {

void SwapFacade::swap(const std::shared_ptr<Item>& item, bool gems) const
{
    if (!item) return;
    const auto key = swappedItemKey(item->itemId);
    if (!UserDefaultsFacade::hasValue(key)) UserDefaultsFacade::setBool(key, true);
    auto& player = Player::shared();
    auto& inventory = *player.inventory;
    inventory.addItem(item, 1);

    // Either way the price becomes a list of items, one gem entry or the recipe's resources, so a
    // single loop can take it.
    std::vector<std::shared_ptr<Item>> price;
    if (gems) {
        price.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, item->gemPrice()));
    } else {
        price = ResourceRequirements::requiredResources(*item);
    }
    for (const auto& part : price) inventory.removeItem(part, part->count(), false);

    const auto said = words(actionType);
    // Paying in gems changes the verb and the journal's action but not the experience: a craft
    // paid in gems reads "Traded for" under gemShop and still gives 3.
    std::string comment = std::string(gems ? "Traded for" : said.journalVerb) + " " + item->displayName();
    if (item->count() != 1) comment += " x" + std::to_string(item->count());
    comment += "\n(" + item->itemDescription() + ")";
    player.journal->addEntry(comment, gems ? ActionType::gemShop : said.journalActionType);
    player.stats->addXp(said.experience);
}

bool SwapFacade::canPay(const Item& item, bool gems) const
{
    const auto& inventory = *Player::shared().inventory;
    if (gems) return GemShop::ownedGems(inventory) >= item.gemPrice();
    // A recipe with no entries leaves nothing missing and so counts as payable.
    return missingRequirements(item, inventory).empty();
}

std::vector<std::shared_ptr<Item>> SwapFacade::missingRequirements(const Item& item, const PlayerInventory& inventory)
{
    std::vector<std::shared_ptr<Item>> missing;
    for (const auto& part : ResourceRequirements::requiredResources(item)) {
        const auto owned = inventory.ownedCount(*part);
        // With 4 owned of 10 needed, the entry is listed with a count of 6; with 10 or more it is
        // left out.
        if (owned >= part->count()) continue;
        part->setCount(part->count() - owned);
        missing.push_back(part);
    }
    return missing;
}

std::string SwapFacade::missingRequirementsText(const Item& item, const PlayerInventory& inventory)
{
    std::string text = "Not enough resources.\nFor '" + item.displayName() + "' you still need:\n";
    for (const auto& part : missingRequirements(item, inventory))
        text += std::to_string(part->count()) + " " + part->displayName() + "\n";
    return text + "\nGather some more.";
}

SwapWords SwapFacade::words(std::optional<ActionType> action)
{
    // The marina has no case of its own, so a missing action ends in the default entry.
    switch (action.value_or(ActionType::marina)) {
    case ActionType::craft: return {"Craft", "craft", "Crafted", ActionType::craft, 3};
    case ActionType::magic: return {"Create", "tab_magic", "Created", ActionType::magic, 5};
    case ActionType::alchemy: return {"Create", "alchemy", "Created", ActionType::alchemy, 5};
    case ActionType::homeUpgrades: return {"Purchase", "homeUpgrades", "Purchased", ActionType::homeUpgrades, 5};
    default: return {"Trade", "trade", "Traded for", ActionType::coinMarket, 4};
    }
}

std::string SwapFacade::hideOwnedItemsKey(ActionType action)
{
    // The action's raw value keeps the switches apart; a change to this pattern would lose sight
    // of choices already stored.
    return "hideShowOwnedItemsSwitch" + std::string(kit::rawValue(action)) + "Key";
}

bool SwapFacade::isHidingOwnedItems(ActionType action)
{
    const auto key = hideOwnedItemsKey(action);
    if (!UserDefaultsFacade::hasValue(key)) UserDefaultsFacade::setBool(key, action != ActionType::alchemy);
    return UserDefaultsFacade::boolValue(key, action != ActionType::alchemy);
}

void SwapFacade::setHidingOwnedItems(ActionType action, bool hide)
{
    UserDefaultsFacade::setBool(hideOwnedItemsKey(action), hide);
}

}
