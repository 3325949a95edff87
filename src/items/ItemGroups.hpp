#pragma once
// The base of every catalogue a page offers. A catalogue supplies its ordered list; the base
// cuts it into groups by use, can leave out what the player already owns, and lets at most
// three locked items into each group so that the player sees what comes next without a
// wall of locks.
#include "items/Item.hpp"
#include "items/ItemUseCategory.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class PlayerLocation;

class ItemGroups {
public:
    virtual ~ItemGroups() = default;

    // The non-empty categories in case order. Each group asks for the list afresh, so items
    // a catalogue makes on every call are different objects in different groups.
    virtual std::vector<std::vector<std::shared_ptr<Item>>> groupedItems(bool hideOwned);
    // The list's items of the category in list order: every unlocked one and the first three
    // locked ones; with hideOwned, none whose itemId the player holds.
    virtual std::vector<std::shared_ptr<Item>> itemsInCategory(ItemUseCategory category, bool hideOwned);
    // The ordered list; the base offers nothing.
    virtual std::vector<std::shared_ptr<Item>> catalogueItems();

    static constexpr int maximumLockedPerGroup = 3;

protected:
    // Marks each item locked when the level the action page last saw is below its unlock
    // level; before the action page has seen a level, the marks are left as they are.
    static void applyLocks(const std::vector<std::shared_ptr<Item>>& items);
    // Whether the shared player holds any item of that itemId, whatever its count.
    static bool playerOwns(const std::string& itemId);
    // Where the shared player stands; the port, the mounts and the market depend on it.
    static const PlayerLocation& playerLocation();
};

}
