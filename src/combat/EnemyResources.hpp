#pragma once
// The loot of one victory: what the kind of enemy leaves (food, resources, coins and, for
// the strong ones, special items), then gems and perhaps a Melee Enchant ring. Amounts grow
// from three random bases (resources, food, specials) by the enemy's family and level, the
// night, the fighter's enhancement, a skinning tool, a fight begun head on and the loot
// events. It only makes the items: the battle page adds them, announces them, and reads
// the three flags to choose the victory sound. Make a new one for each victory. Every draw
// goes through randomInt in the order the items are listed.
#include "core/EventType.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class EnchantmentItem;
class Enemy;
class Item;
class ResourceItem;

// The three bases the amounts are counted in.
struct LootBaseCounts {
    std::int64_t resource = 0;   // Q
    std::int64_t food = 0;       // R
    std::int64_t special = 0;    // P
    bool operator==(const LootBaseCounts&) const = default;
};

class EnemyResources {
public:
    virtual ~EnemyResources() = default;

    // The whole loot in order: the kind's items, the gems, the ring. `lootEvent` is the
    // active loot event's kind, or none.
    virtual std::vector<std::shared_ptr<Item>> lootItems(const Enemy& enemy, bool isEncounterStartedAsFight,
                                                         EventType lootEvent);
    // The special base times the enemy's gem factor; sets isGemItemLooted.
    virtual std::int64_t gemCount(std::int64_t specialBase, const Enemy& enemy);
    // One ring in 325 (fewer with an enchantment event or the enchanter's enhancement);
    // sets isEnchantmentLooted when it drops.
    virtual std::shared_ptr<EnchantmentItem> enchantmentDrop(EventType lootEvent);

    // The bases from their least values (the game passes 2, 3 and 1). Two draws.
    LootBaseCounts lootBaseCounts(const Enemy& enemy, std::int64_t minimumResource, std::int64_t minimumFood,
                                  std::int64_t minimumSpecial, bool isEncounterStartedAsFight, EventType lootEvent) const;
    // One of the three dragon remains, evenly drawn.
    static std::shared_ptr<ResourceItem> randomDragonRemains(std::int64_t count);

    bool isGemItemLooted = false;
    bool isEnchantmentLooted = false;   // by the ring roll only
    bool isTameLooted = false;          // a demon's fire reptile
};

}
