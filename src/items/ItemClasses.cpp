/*
 * Ties the class names used in archives to the C++ types that decode them. registerItemClasses
 * goes through the item kinds and the inventory, and registerOnce skips names the registry already
 * holds. It has to run before saved items are decoded.
 */
#include "items/ItemClasses.hpp"

#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/StoryItem.hpp"

namespace tarnix {
namespace {

template <class Kind>
void registerOnce(const char* className)
{
    // The check goes by name alone, so a repeated call leaves the first registration in place.
    if (!kit::ClassRegistry::contains(className)) kit::registerClass<Kind>(className);
}

}

void registerItemClasses()
{
    // A string here must match the kind's own className, as MagicItem's does; changing one without
    // the other would part saved items from their type.
    registerOnce<WeaponItem>("tarnix.WeaponItem");
    registerOnce<ArmourItem>("tarnix.ArmourItem");
    registerOnce<ClothingItem>("tarnix.ClothingItem");
    registerOnce<EnchantmentItem>("tarnix.EnchantmentItem");
    registerOnce<MagicItem>("tarnix.MagicItem");
    registerOnce<UtilityItem>("tarnix.UtilityItem");
    registerOnce<TransportItem>("tarnix.TransportItem");
    registerOnce<MountItem>("tarnix.MountItem");
    registerOnce<HomeItem>("tarnix.HomeItem");
    registerOnce<FoodItem>("tarnix.FoodItem");
    registerOnce<PotionItem>("tarnix.PotionItem");
    registerOnce<ResourceItem>("tarnix.ResourceItem");
    registerOnce<CommodityItem>("tarnix.CommodityItem");
    registerOnce<SpecialItem>("tarnix.SpecialItem");
    registerOnce<StoryItem>("tarnix.StoryItem");
    registerOnce<TameItem>("tarnix.TameItem");
    registerOnce<PlayerInventory>("tarnix.PlayerInventory");
}

}
