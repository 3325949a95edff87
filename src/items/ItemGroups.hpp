#pragma once
// The base of every catalogue a page offers. A catalogue supplies its ordered list; the base
// cuts it into groups by use, can leave out what the player already owns, and lets at most
// three locked items into each group so that the player sees what comes next without a
// wall of locks.
#include "items/Item.hpp"
#include "items/ItemUseCategory.hpp"
#include "world/MapType.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tarnix {

class PlayerInventory;

// What a catalogue knows of the player. Every listing is handed it afresh, so the
// catalogues read no shared state and follow the player from one listing to the next.
struct CataloguePlayer {
    // Whether the inventory holds any item of that itemId, whatever its count.
    bool owns(std::string_view itemId) const;

    std::optional<std::int64_t> level;                  // the level the action page last saw; none before
    std::shared_ptr<const PlayerInventory> inventory;   // what the player owns; none owns nothing
    MapType realm = MapType::map1;                      // where the player stands: the port, the
    ThroneType kingdom = ThroneType::a;                 // mounts and the market depend on it
};

class ItemGroups {
public:
    virtual ~ItemGroups() = default;

    // The non-empty categories in case order. Each group asks for the list afresh, so items
    // a catalogue makes on every call are different objects in different groups.
    virtual std::vector<std::vector<std::shared_ptr<Item>>> groupedItems(const CataloguePlayer& player, bool hideOwned);
    // The list's items of the category in list order: every unlocked one and the first three
    // locked ones; with hideOwned, none whose itemId the player holds.
    virtual std::vector<std::shared_ptr<Item>> itemsInCategory(const CataloguePlayer& player, ItemUseCategory category,
                                                               bool hideOwned);
    // The ordered list; the base offers nothing.
    virtual std::vector<std::shared_ptr<Item>> catalogueItems(const CataloguePlayer& player);

    static constexpr int maximumLockedPerGroup = 3;

protected:
    // Marks each item locked when the level is below its unlock level; without a level
    // (the action page has not seen one yet) the marks are left as they are.
    static void applyLocks(const std::vector<std::shared_ptr<Item>>& items, std::optional<std::int64_t> level);
};

}
