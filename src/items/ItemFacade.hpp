#pragma once
// Look-ups over items of every kind: gained items merged for display, and one fresh item
// of every type of a family, or of all families (the level-up text lists what a level
// unlocks from it). Every call makes new objects that the caller owns.
#include "items/Item.hpp"
#include "items/ItemFamily.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

// Items of one itemId merged into one line: the first one's name and the summed count.
class SemiMergedItem {
public:
    std::string id;
    std::string displayName;
    std::int64_t count = 0;
};

class ItemFacade {
public:
    // One entry per itemId in order of first appearance; nothing is left out, counts of 0
    // included.
    static std::vector<std::shared_ptr<SemiMergedItem>> mergeByItemId(
        const std::vector<std::shared_ptr<Item>>& items);
    // One item of count 1 for every type of the family's kind, in case order. Tames are
    // no longer handed out, so their family gives none.
    static std::vector<std::shared_ptr<Item>> allItemsOfFamily(ItemFamily family);
    // allItemsOfFamily for every family in case order.
    static std::vector<std::shared_ptr<Item>> allItems();
};

}
