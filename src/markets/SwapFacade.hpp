#pragma once
// The swap page's trade of one catalogue item: the item for its recipe of resources or for
// its price in Golden Gems. Also what is still missing of a recipe, the words each action
// uses, and the per-action switch that hides kinds already owned.
#include "core/ActionType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class Item;
class PlayerInventory;

// What one action calls its trade and how the journal records it.
struct SwapWords {
    const char* swapButtonTitle;
    const char* swapButtonImageName;
    const char* journalVerb;
    ActionType journalActionType;
    std::int64_t experience;
};

class SwapFacade {
public:
    explicit SwapFacade(std::optional<ActionType> actionType) : actionType(actionType) {}

    // Gives the item to the shared player and takes the price, with the journal line and
    // the experience. It does not check the price: the page checks it first.
    void swap(const std::shared_ptr<Item>& item, bool gems) const;
    // Whether the shared player can pay the price now.
    bool canPay(const Item& item, bool gems) const;

    // The recipe's entries the player is short of, each with the shortfall as its count.
    static std::vector<std::shared_ptr<Item>> missingRequirements(const Item& item, const PlayerInventory& inventory);
    static std::string missingRequirementsText(const Item& item, const PlayerInventory& inventory);
    static SwapWords words(std::optional<ActionType> action);

    static std::string hideOwnedItemsKey(ActionType action);
    // Read with its default stored first: hidden, except for potions, which are used up.
    static bool isHidingOwnedItems(ActionType action);
    static void setHidingOwnedItems(ActionType action, bool hide);

    std::optional<ActionType> actionType;

    static constexpr const char* gemItemId = "gem";
};

}
