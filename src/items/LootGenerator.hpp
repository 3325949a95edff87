#pragma once
// The rewards the game hands out: for a new level, a finished quest or an opened gift,
// food, resources and commodities of a chosen size, and weapons of a rolled quality. What
// it offers grows with the best realm the player has reached, and its weapons are of kinds
// the player knows; both are worked out once when it is made. It never changes the player:
// callers add what it returns to the inventory. Every random draw comes from randomInt, in a
// fixed order.
#include "items/WeaponItem.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class CommodityItem;
class FoodItem;
class Item;
class PlayerInventory;
class ResourceItem;

// The size of a loot draw; each picks the base amount T of a candidate, whose count is
// then drawn from T to 2T.
enum class LootSize { small, medium, large, huge };

// One entry of a weighted draw: weight w is w times as likely as weight 1.
struct ItemWithRarity {
    std::shared_ptr<Item> item;
    std::int64_t rarityScore = 0;
};

class LootGenerator {
public:
    // What a new player knows: the first realm and no weapon kinds.
    LootGenerator() = default;
    // Reads the inventory and the settings store (bosses beaten, kinds once swapped for);
    // changes nothing.
    explicit LootGenerator(const PlayerInventory& inventory);
    virtual ~LootGenerator() = default;

    // One to four items: food, resources or coins by level, then at times gems.
    virtual std::vector<std::shared_ptr<Item>> levelUpReward(std::int64_t level);
    // One of food, resources, commodities, a weapon, a potion, a ring or the dragon, by weight.
    virtual std::shared_ptr<Item> randomRewardItem();
    virtual std::shared_ptr<FoodItem> randomFoodLoot(LootSize size);
    virtual std::shared_ptr<ResourceItem> randomResourceLoot(LootSize size);
    virtual std::shared_ptr<CommodityItem> randomCommodityLoot(LootSize size);

    // A weapon of one of weaponKinds, else a sword; its quality comes from
    // randomWeaponQuality.
    std::shared_ptr<WeaponItem> randomWeaponLoot() const;
    // 120 to 200, the higher the rarer.
    static std::int64_t randomWeaponQuality();
    // An entry's item, drawn by weight; 5 stone when no entry has weight.
    static std::shared_ptr<Item> pickByRarity(const std::vector<ItemWithRarity>& entries);

    // The generated realm once the portable portal is owned, else the second realm once the
    // three bosses are beaten, else the first.
    static MapType bestMapReached(const PlayerInventory& inventory);
    // The weapon kinds owned or once swapped for, in case order.
    static std::vector<WeaponItemType> knownWeaponKinds(const PlayerInventory& inventory);

    MapType bestMap = MapType::map1;
    std::vector<WeaponItemType> weaponKinds;
};

}
