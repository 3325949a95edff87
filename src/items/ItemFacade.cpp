/*
 * Turns item lists into display lines and builds sample items from the type enumerations.
 * mergeByItemId folds a list into one entry per id, while allItems walks the families and joins
 * what allItemsOfFamily makes for each. The family switch is where a family is tied to its item
 * class and type enumeration. Nothing is cached between calls.
 */
#include "items/ItemFacade.hpp"

#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/StoryItem.hpp"
#include "core/Logger.hpp"

#include <algorithm>

namespace tarnix {
namespace {

// Kind must be constructible from a type and a count. Constructors that draw values do so again
// here: a MagicItem gets a new random power on each call, so two lists of the same family can
// differ.
template <class Kind, class Type>
std::vector<std::shared_ptr<Item>> oneOfEveryType()
{
    std::vector<std::shared_ptr<Item>> items;
    for (auto type : kit::allCases<Type>()) items.push_back(std::make_shared<Kind>(type, 1));
    return items;
}

}

// Looks each id up among the entries made so far, which keeps first-appearance order at the cost
// of a linear search per item. Berry 3, meat 2, berry 4 gives berry 7, then meat 2. The pointers
// are dereferenced unchecked, so the list must hold no null.
std::vector<std::shared_ptr<SemiMergedItem>> ItemFacade::mergeByItemId(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<std::shared_ptr<SemiMergedItem>> merged;
    for (const auto& item : items) {
        auto entry = std::find_if(merged.begin(), merged.end(),
                                  [&](const auto& candidate) { return candidate->id == item->itemId; });
        if (entry != merged.end()) {
            (*entry)->count += item->count();
            continue;
        }
        auto added = std::make_shared<SemiMergedItem>();
        added->id = item->itemId;
        // The name is taken once, here; later items of the same id add only their count.
        added->displayName = item->displayName();
        added->count = item->count();
        merged.push_back(std::move(added));
    }
    return merged;
}

std::vector<std::shared_ptr<Item>> ItemFacade::allItemsOfFamily(ItemFamily family)
{
    switch (family) {
    case ItemFamily::special: return oneOfEveryType<SpecialItem, SpecialItemType>();
    case ItemFamily::food: return oneOfEveryType<FoodItem, FoodItemType>();
    case ItemFamily::potions: return oneOfEveryType<PotionItem, PotionItemType>();
    case ItemFamily::enchantments: return oneOfEveryType<EnchantmentItem, EnchantmentItemType>();
    case ItemFamily::stories: return oneOfEveryType<StoryItem, StoryItemType>();
    case ItemFamily::home: return oneOfEveryType<HomeItem, HomeItemType>();
    // allItems passes through this case too, so it also logs the line once per call.
    case ItemFamily::tames: Logger::log("Do nothing - tames no longer used"); return {};
    case ItemFamily::resources: return oneOfEveryType<ResourceItem, ResourceItemType>();
    case ItemFamily::armour: return oneOfEveryType<ArmourItem, ArmourItemType>();
    case ItemFamily::weapons: return oneOfEveryType<WeaponItem, WeaponItemType>();
    case ItemFamily::clothing: return oneOfEveryType<ClothingItem, ClothingItemType>();
    case ItemFamily::utilities: return oneOfEveryType<UtilityItem, UtilityItemType>();
    case ItemFamily::magic: return oneOfEveryType<MagicItem, MagicItemType>();
    case ItemFamily::mounts: return oneOfEveryType<MountItem, MountItemType>();
    case ItemFamily::transport: return oneOfEveryType<TransportItem, TransportItemType>();
    case ItemFamily::commodities: return oneOfEveryType<CommodityItem, CommodityItemType>();
    }
    // The switch has no default, so a compiler that checks enum switches can point out a family
    // without a case. This return serves values outside the enumeration.
    return {};
}

std::vector<std::shared_ptr<Item>> ItemFacade::allItems()
{
    std::vector<std::shared_ptr<Item>> items;
    for (auto family : kit::allCases<ItemFamily>()) {
        auto ofFamily = allItemsOfFamily(family);
        items.insert(items.end(), ofFamily.begin(), ofFamily.end());
    }
    return items;
}

}
