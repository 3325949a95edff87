/*
 * Turns one victory into a list of items: three random bases are worked out first, the enemy's
 * kind multiplies them into amounts, then gems and a ring are rolled. lootItems runs these steps
 * and gathers the results in a LootList, whose vector it hands back. The steps share the bases and
 * the flags kept on the object. The player's enhancements, the inventory, the time of day and the
 * realm are read while the steps run, so the same enemy can leave other loot in other
 * circumstances. Moving a draw changes what a fixed run of random numbers yields.
 */
#include "combat/EnemyResources.hpp"

#include "combat/CombatPlayer.hpp"
#include "combat/Enemy.hpp"
#include "combat/EnemyEncounterRecords.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "core/AppTestSettings.hpp"
#include "core/DayNightFacade.hpp"
#include "core/NumberFacade.hpp"
#include "core/RandomInt.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

#include <array>

namespace tarnix {
namespace {

using E = EnemyType;
using F = FoodItemType;
using R = ResourceItemType;

// A fifth more, worked in single precision and cut toward zero, as the game always has:
// values under 5 gain nothing.
std::int64_t withTwentyPercentMore(std::int64_t value)
{
    // Only the gain is cut, not the sum: 9 gains 1.8, cut to 1, and becomes 10.
    return value + static_cast<std::int64_t>(static_cast<float>(value) / 100.0f * 20.0f);
}

// Stronger enemies leave more: 2 % a level, in single precision, cut toward zero.
std::int64_t enemyResourceGrownByLevel(std::int64_t value, std::int64_t level)
{
    // At level 10 the factor is 120, so 7 becomes 8.4 and is cut to 8; level 0 adds nothing.
    return static_cast<std::int64_t>(static_cast<float>(value) / 100.0f * static_cast<float>(2 * level + 100));
}

// The kinds whose hides a skinning tool doubles.
bool isSkinnable(EnemyType type)
{
    switch (type) {
    case E::imp:
    case E::giantToad:
    case E::goblin:
    case E::troll:
    case E::treeOrc:
    case E::shark:
    case E::creeper:
    case E::yeti:
    case E::snowGhoul:
    case E::iceDeath:
    case E::sandSnake:
    case E::scorpion:
    case E::sandWarrior:
    case E::lavaCritter:
    case E::lavaSlob:
    case E::lavaSwarmer:
    case E::demon:
    case E::argus:
    case E::dragon:
    case E::demonShark:
    case E::dragonElite: return true;
    // A new kind counts as not skinnable until it is listed above.
    default: return false;
    }
}

// The factor for all three bases, applied after every other growth and after the last draw, so an
// event multiplies the finished amounts exactly.
std::int64_t eventFactor(EventType lootEvent)
{
    switch (lootEvent) {
    case EventType::doubleEnemyDrops: return 2;
    case EventType::burnsNightTripleLoot:
    case EventType::summerSolsticeTripleLoot: return 3;
    default: return 1;
    }
}

// The ring drops once in this many rolls, so a smaller number means more rings.
std::int64_t ringOdds(EventType lootEvent)
{
    switch (lootEvent) {
    case EventType::halloweenMoreEnchants:
    case EventType::environmentalDayMoreEnchants: return 16;
    case EventType::moreEnchantmentDrops: return 32;
    default: return 325;
    }
}

// 0, 1 or 2 by odds of 719, 240 and 41 in 1000.
std::int64_t threeWayGemFactor()
{
    // Adding 1 makes the bounds below inclusive: 1 to 719 gives 0, 720 to 959 gives 1, and 960 to
    // 1000 gives 2.
    const auto roll = randomInt(1000) + 1;
    if (roll <= 719) return 0;
    if (roll <= 959) return 1;
    return 2;
}

// Counted before the loot is asked for, so below 2 means the first kill.
bool isFirstKill(const Enemy& enemy)
{
    enemy.migrateLegacyEncounterCounts();
    // Both 0 and 1 pass, so the test holds whether or not this victory is already in the record.
    return EnemyEncounterRecords::current().fetchOrCreateEncounter(enemy.enemyId)->killedCount < 2;
}

// What the enemies of each breed leave, by the biome the breed lives in.
struct BreedLoot {
    EnemyAnatomySource breed;
    ResourceItemType resource;
    FoodItemType food;
};
// Rows are found by breed, not by position, so their order is free; a breed without a row would
// leave neither resource nor food.
constexpr std::array<BreedLoot, 5> breedLoot{{
    {EnemyAnatomySource::barbarian, R::pearl, F::meat},
    {EnemyAnatomySource::ghoul, R::iceCrystal, F::sushi},
    {EnemyAnatomySource::diabolos, R::metal, F::berry},
    {EnemyAnatomySource::lich, R::obsidian, F::cactusFruit},
    {EnemyAnatomySource::werewolf, R::hide, F::water},
}};

template <class Type>
Type typeAt(std::int64_t position)
{
    // The position is not checked here, so callers must pass one that the enum has; those in this
    // file draw among the first three.
    return kit::allCases<Type>()[static_cast<std::size_t>(position)];
}

// Collects the items of one victory in order.
class LootList {
public:
    void food(FoodItemType type, std::int64_t count) { items.push_back(std::make_shared<FoodItem>(type, count)); }
    void resource(ResourceItemType type, std::int64_t count)
    {
        items.push_back(std::make_shared<ResourceItem>(type, count));
    }
    void special(SpecialItemType type, std::int64_t count)
    {
        items.push_back(std::make_shared<SpecialItem>(type, count));
    }
    void add(std::shared_ptr<Item> item) { items.push_back(std::move(item)); }

    // The dragons' and the demon shark's fruit: cactus fruit, aloe juice a little more and
    // sushi a little less.
    void fruit(std::int64_t resourceBase)
    {
        // With a base of 2, a factor of 17 and an offset of 3 this leaves 34 cactus fruit, 37 aloe
        // juice and 31 sushi. A base of 1 or more keeps the sushi at 12 or above, since the factor
        // is at least 15 and the offset at most 3.
        const auto amount = resourceBase * (15 + randomInt(6));
        const auto offset = randomInt(4);
        food(F::cactusFruit, amount);
        food(F::aloeVeraJuice, amount + offset);
        food(F::sushi, amount - offset);
    }

    std::vector<std::shared_ptr<Item>> items;
};

// Purity sets the size of the haul and breed sets its contents. Resource and food share one
// multiplier, so a rich draw is rich in both.
void addProceduralLoot(LootList& loot, const ProceduralEnemy& proceduralEnemy, const LootBaseCounts& base)
{
    std::int64_t size = 0;
    switch (proceduralEnemy.purity) {
    case EnemyPurity::Purebred: size = 15 + randomInt(31); break;
    case EnemyPurity::Crossbreed: size = 10 + randomInt(6); break;
    case EnemyPurity::Mongrel: size = 5 + randomInt(6); break;
    }
    // A second draw widens the range: a Purebred size of 20 gives a multiplier between 20 and 40,
    // and at 30 a resource base of 3 becomes 90.
    const auto times = NumberFacade::randomInt(size, 2 * size);
    for (const auto& row : breedLoot) {
        if (row.breed != proceduralEnemy.breed) continue;
        loot.resource(row.resource, base.resource * times);
        loot.food(row.food, base.food * times);
    }
    // Only a Purebred adds an enchantment and a potion, one of each whatever the bases. This
    // enchantment does not set isEnchantmentLooted, which belongs to the separate ring roll.
    if (proceduralEnemy.purity != EnemyPurity::Purebred) return;
    loot.add(std::make_shared<EnchantmentItem>(typeAt<EnchantmentItemType>(NumberFacade::randomInt(0, 2)), 1));
    loot.add(std::make_shared<PotionItem>(typeAt<PotionItemType>(NumberFacade::randomInt(0, 2)), 1));
}

// Multiplies the bases by fixed weights for each kind: a troll with a food base of 4 and a
// resource base of 3 leaves 16 meat and 9 hides. Coins and the dragons' fruit, other than the big
// coin draws, count in the resource base too. The switch has no default, so a new kind leaves
// nothing of its own until it gets a case.
void addKindLoot(LootList& loot, const Enemy& enemy, const LootBaseCounts& base)
{
    const auto q = base.resource;
    const auto r = base.food;
    // The special base ignores level, family and night, so trophies such as hearts and eyes grow
    // only with loot events and the test setting.
    const auto p = base.special;
    switch (enemy.type) {
    case E::none: break;
    case E::imp: loot.food(F::meat, r); loot.resource(R::hide, q); break;
    case E::giantToad: loot.food(F::meat, 2 * r); loot.resource(R::hide, 4 * q); break;
    case E::goblin: loot.food(F::meat, 3 * r); loot.resource(R::hide, 3 * q); break;
    case E::troll: loot.food(F::meat, 4 * r); loot.resource(R::hide, 3 * q); break;
    case E::thug: loot.food(F::berry, 4 * r); loot.special(SpecialItemType::coin, 10 * q); break;
    case E::treeOrc:
        loot.food(F::meat, 5 * r);
        loot.resource(R::hide, 4 * q);
        loot.resource(R::fang, p);
        break;
    case E::soldier: loot.food(F::berry, 5 * r); loot.special(SpecialItemType::coin, 15 * q); break;
    case E::shark: loot.food(F::sushi, 5 * r); loot.resource(R::hide, 5 * q); break;
    case E::creeper: loot.food(F::meat, 6 * r); loot.resource(R::hide, 5 * q); break;
    case E::yeti: loot.food(F::meat, 7 * r); loot.resource(R::hide, 5 * q); break;
    case E::snowGhoul: loot.food(F::meat, 8 * r); loot.resource(R::iceCrystal, 8 * q); break;
    case E::iceDeath: loot.food(F::meat, 9 * r); loot.resource(R::iceCrystal, 9 * q); break;
    case E::sandSnake: loot.food(F::meat, 10 * r); loot.resource(R::hide, 6 * q); break;
    case E::scorpion: loot.food(F::water, 5 * r); loot.resource(R::hide, 6 * q); break;
    case E::sandWarrior: loot.food(F::aloeVeraJuice, 7 * r); loot.special(SpecialItemType::coin, 21 * q); break;
    case E::desertZombie: loot.food(F::aloeVeraJuice, 6 * r); loot.special(SpecialItemType::coin, 20 * q); break;
    case E::lavaCritter: loot.food(F::meat, 14 * r); loot.resource(R::hide, 8 * q); break;
    case E::lavaSlob: loot.food(F::meat, 15 * r); loot.resource(R::hide, 8 * q); break;
    case E::lavaSwarmer: loot.food(F::meat, 16 * r); loot.resource(R::hide, 9 * q); break;
    // The obsidian follows the food base.
    case E::lavaCultist: loot.resource(R::obsidian, 5 * r); loot.special(SpecialItemType::coin, 25 * q); break;
    case E::proceduralEnemy:
        // Without its body-part data the enemy leaves no items here, and gemCount treats it as a
        // Mongrel.
        if (enemy.proceduralEnemy) addProceduralLoot(loot, *enemy.proceduralEnemy, base);
        break;
    case E::demon:
        loot.food(F::meat, 13 * r);
        loot.resource(R::hide, 7 * q);
        loot.resource(R::heart, p);
        break;
    case E::snowQueen:
        loot.food(F::berry, 12 * r);
        loot.resource(R::iceCrystal, 12 * q);
        loot.resource(R::frozenAsh, p);
        break;
    case E::sandLord: loot.food(F::berry, 15 * r); loot.resource(R::desertAsh, p); break;
    case E::argus:
        loot.food(F::meat, 18 * r);
        loot.resource(R::hide, 10 * q);
        loot.resource(R::eye, p);
        break;
    case E::dragon:
        // With a special base of 1 the draw lies between 3000 and 6000 coins; an event that
        // doubles the base doubles both ends.
        loot.special(SpecialItemType::coin, NumberFacade::randomInt(3000 * p, 6000 * p));
        loot.fruit(q);
        if (WorldPlayer::current().location().mapType() == MapType::map1) {
            loot.add(std::make_shared<MountItem>(MountItemType::landMount1, p));
        } else {
            loot.add(std::make_shared<MountItem>(MountItemType::dragonMount, p));
            // Each of the three is drawn on its own, so the same remains can come up more than
            // once.
            for (int remains = 0; remains < 3; ++remains) loot.add(EnemyResources::randomDragonRemains(p));
        }
        break;
    case E::demonShark:
        // The count is a plain 1 rather than the special base, so loot events never multiply the
        // bed.
        loot.add(std::make_shared<MagicItem>(MagicItemType::bed, 1));
        loot.fruit(q);
        loot.special(SpecialItemType::coin, NumberFacade::randomInt(5000 * p, 10000 * p));
        break;
    case E::dragonElite:
        loot.add(std::make_shared<PotionItem>(typeAt<PotionItemType>(randomInt(3)), 1));
        loot.resource(R::eliteBlood, p);
        loot.fruit(q);
        loot.special(SpecialItemType::coin, NumberFacade::randomInt(5000 * p, 10000 * p));
        break;
    }
}

}

std::vector<std::shared_ptr<Item>> EnemyResources::lootItems(const Enemy& enemy, bool isEncounterStartedAsFight,
                                                             EventType lootEvent)
{
    const auto base = lootBaseCounts(enemy, 2, 3, 1, isEncounterStartedAsFight, lootEvent);
    LootList loot;
    addKindLoot(loot, enemy, base);
    // The inventory is asked while the loot is being made, so a player who already owns the
    // reptile gets no second one. Its count is fixed at 1 whatever the event.
    if (enemy.type == E::demon && !CombatPlayer::current().inventory().ownsItem("tame3")) {
        loot.add(std::make_shared<TameItem>(TameItemType::tame3, 1));
        isTameLooted = true;
    }
    // A count of 0 adds no item, so the list never holds an empty stack of gems.
    if (const auto gems = gemCount(base.special, enemy); gems > 0) loot.special(SpecialItemType::gem, gems);
    if (auto ring = enchantmentDrop(lootEvent)) loot.add(std::move(ring));
    // The vector is a member of a local object, so without the move the return would copy it.
    return std::move(loot.items);
}

std::int64_t EnemyResources::gemCount(std::int64_t specialBase, const Enemy& enemy)
{
    std::int64_t factor = 0;
    if (enemy.type == E::proceduralEnemy) {
        const auto purity = enemy.proceduralEnemy ? enemy.proceduralEnemy->purity : EnemyPurity::Mongrel;
        switch (purity) {
        // A missing body-part object was read as Mongrel above, so this case is reached only with
        // one present and the pointer can be followed.
        case EnemyPurity::Purebred: {
            const auto biome = biomeOfBreed(enemy.proceduralEnemy->breed);
            // The gems rise by 3 with the biome's place in its enum: 3 for the first, 6 for the
            // second. A breed without a biome gives none.
            factor = biome ? 3 * (static_cast<std::int64_t>(kit::casePosition(*biome)) + 1) : 0;
            break;
        }
        case EnemyPurity::Crossbreed: factor = 1; break;
        case EnemyPurity::Mongrel: factor = randomInt(65) == 0 ? 1 : 0; break;
        }
    } else {
        switch (enemy.type) {
        case E::dragonElite: factor = isFirstKill(enemy) ? 100 : threeWayGemFactor(); break;
        case E::demonShark: factor = isFirstKill(enemy) ? 50 : threeWayGemFactor(); break;
        case E::dragon: factor = threeWayGemFactor(); break;
        default:
            if (enemy.isBoss()) {
                factor = enemy.family == EnemyFamily::wraith || enemy.family == EnemyFamily::flame ? 0 : 3;
            }
            break;
        }
        // One victory in 65 adds a gem on top for every kind but the body-part enemies, even where
        // the factor was 0. A first dragonElite thus gives 100 or 101 times the special base.
        if (randomInt(65) == 0) factor += 1;
    }
    const auto gems = specialBase * factor;
    isGemItemLooted = gems > 0;
    return gems;
}

std::shared_ptr<EnchantmentItem> EnemyResources::enchantmentDrop(EventType lootEvent)
{
    auto odds = ringOdds(lootEvent);
    if (CombatPlayer::current().isEnchanter()) {
        // A fifth off the odds, the cut part rounded down: 325 becomes 260, 32 becomes 26 and 16
        // becomes 13.
        odds -= static_cast<std::int64_t>(static_cast<float>(odds) / 100.0f * 20.0f);
    }
    if (odds >= 1 && randomInt(odds) != 0) return nullptr;
    isEnchantmentLooted = true;
    return std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1);
}

// Each growth step works on the cut result of the one before, so their order matters. Take a
// resource draw of 4 for a skinnable flame enemy: the family makes it 8, night 9, the fighter 10,
// the tool 20, a fight begun head on 40, and level 10 makes it 48. The base is then drawn between
// 24 and 48, and the event factor comes last.
LootBaseCounts EnemyResources::lootBaseCounts(const Enemy& enemy, std::int64_t minimumResource,
                                              std::int64_t minimumFood, std::int64_t minimumSpecial,
                                              bool isEncounterStartedAsFight, EventType lootEvent) const
{
    auto x = NumberFacade::randomInt(minimumResource, 2 * minimumResource);
    auto y = NumberFacade::randomInt(minimumFood, 2 * minimumResource);
    auto z = minimumSpecial;
    if (enemy.family == EnemyFamily::flame) {
        x *= 2;
        y *= 2;
    }
    if (AppTestSettings::isPlayerGatherRatesX10()) {
        x *= 10;
        y *= 10;
        z *= 10;
    }
    if (DayNightFacade().isNight()) {
        y = withTwentyPercentMore(y);
        x = withTwentyPercentMore(x);
    }
    if (CombatPlayer::current().isFighter()) {
        y = withTwentyPercentMore(y);
        x = withTwentyPercentMore(x);
    }
    // The tool doubles the whole resource base, so a sand warrior's coins and a snow ghoul's
    // crystals double as well as hides; food is untouched.
    if (isSkinnable(enemy.type) && CombatPlayer::current().inventory().ownsItem("skinningTool")) x *= 2;
    if (isEncounterStartedAsFight) {
        x *= 2;
        y *= 2;
    }
    x = enemyResourceGrownByLevel(x, enemy.level);
    y = enemyResourceGrownByLevel(y, enemy.level);
    // The lower end is a whole-number half, so 5 is drawn from 2 upward.
    const auto resource = NumberFacade::randomInt(x / 2, x);
    const auto food = NumberFacade::randomInt(y / 2, y);
    const auto factor = eventFactor(lootEvent);
    return {resource * factor, food * factor, z * factor};
}

std::shared_ptr<ResourceItem> EnemyResources::randomDragonRemains(std::int64_t count)
{
    // The bound of the draw below must match the length of this array.
    constexpr std::array<ResourceItemType, 3> remains{R::dragonRemains1, R::dragonRemains2, R::dragonRemains3};
    return std::make_shared<ResourceItem>(remains[static_cast<std::size_t>(randomInt(3))], count);
}

}
