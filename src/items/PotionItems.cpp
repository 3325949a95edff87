/*
 * Makes a new stack of one for each potion type, the same for every player.
 */
#include "items/PotionItems.hpp"

#include "items/PotionItem.hpp"

namespace tarnix {

std::vector<std::shared_ptr<Item>> PotionItems::catalogueItems(const CataloguePlayer&)
{
    std::vector<std::shared_ptr<Item>> items;
    for (auto type : kit::allCases<PotionItemType>()) items.push_back(std::make_shared<PotionItem>(type, 1));
    return items;
}

}
