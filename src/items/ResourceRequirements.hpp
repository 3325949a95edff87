#pragma once
// The resource price of craftable things on the swap page: for each kind and type, the
// fixed list of what one piece takes and how many of each.
#include "items/Item.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class ResourceRequirements {
public:
    ResourceRequirements() = delete;

    // The entries for one piece of the item's kind and type, in the row's order: fresh
    // resource, food or mount items whose counts are the amounts needed. Only the kind and
    // type matter. Kinds that are never paid in resources, an item without type, and types
    // that cost nothing give an empty list. Every call makes new entries, so a caller may
    // overwrite their counts.
    static std::vector<std::shared_ptr<Item>> requiredResources(const Item& item);
};

}
