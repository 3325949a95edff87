/*
 * Makes rewards by random draw. The rule functions say from which realm a type may appear and how
 * large its stack is; randomLoot turns them into candidates and picks one. levelUpReward and
 * randomRewardItem build on those draws, the latter choosing among its candidates through
 * pickByRarity. bestMap and weaponKinds, set at construction, steer the draws and are not
 * refreshed afterwards. The order of the random calls is part of the behaviour, since moving one
 * changes what a given random sequence yields.
 */
#include "items/LootGenerator.hpp"

#include "core/RandomInt.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/EnumTable.hpp"
#include "kit/UserDefaults.hpp"
#include "core/SwappedItemKey.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace tarnix {
namespace {

// The base amounts T of the five amount rows, by loot size.
constexpr std::array<std::array<std::int64_t, 4>, 5> amountRows{{
    {20, 40, 60, 100},
    {15, 30, 45, 75},
    {10, 20, 30, 50},
    {5, 10, 15, 25},
    {1, 2, 3, 5},
}};

// How a type takes part in a loot draw: from which realm on, and with which amount row
// (none: always exactly one).
struct LootRule {
    MapType from;
    // Counted from 1, so row 1 is the first line of amountRows; countFor subtracts the 1.
    std::optional<int> row;
};

constexpr LootRule always(int row) { return {MapType::map1, row}; }
constexpr LootRule fromMap2(int row) { return {MapType::map2, row}; }
constexpr LootRule infinite(int row) { return {MapType::mapInfinite, row}; }
constexpr LootRule infiniteSingle() { return {MapType::mapInfinite, std::nullopt}; }

// No value means the type is never drawn. With the first realm as best, only water, berry and meat
// remain, each with a chance of 1 in 3.
std::optional<LootRule> foodRule(FoodItemType type)
{
    using F = FoodItemType;
    switch (type) {
    case F::water: case F::berry: case F::meat: return always(1);
    case F::sushi: case F::sashimi: case F::cactusFruit: return fromMap2(2);
    case F::aloeVeraJuice: case F::neverFruit: return infinite(3);
    default: return std::nullopt;          // the seasonal super foods
    }
}

std::optional<LootRule> resourceRule(ResourceItemType type)
{
    using R = ResourceItemType;
    switch (type) {
    case R::fang: return always(5);
    case R::obsidian: return fromMap2(2);
    case R::dragonRemains1: case R::dragonRemains3: case R::eye: case R::frozenAsh: case R::heart: case R::desertAsh:
        return infiniteSingle();
    // Left out of the draw in every realm; without this case they would fall to the default and
    // drop from the first realm on.
    case R::dragonRemains2: case R::eliteBlood: return std::nullopt;
    // A resource type added to the enumeration lands here and drops from the first realm on unless
    // it is given a case of its own.
    default: return always(2);
    }
}

std::optional<LootRule> commodityRule(CommodityItemType type)
{
    // The realm follows from the place in the enumeration: 0 to 2 from the first realm, 3 to 5
    // from the second, the rest from the infinite one. Inserting or reordering types moves others
    // to another realm.
    const auto position = static_cast<int>(type);       // commodity1 is 0
    if (position < 3) return always(1);
    if (position < 6) return fromMap2(2);
    return infinite(4);
}

std::int64_t countFor(const LootRule& rule, LootSize size)
{
    // Returns before any draw, so single-piece types use up no random number.
    if (!rule.row) return 1;
    const auto base = amountRows[static_cast<std::size_t>(*rule.row - 1)][static_cast<std::size_t>(size)];
    // randomInt(n) gives 0 to n - 1, hence the + 1 to reach twice the base. Row 2 at size large
    // has base 45 and yields 45 to 90.
    return base + randomInt(base + 1);
}

// Makes one candidate for every type the realm allows, in case order, drawing each count
// as it goes, then picks one of them evenly.
template <class Kind, class Type>
std::shared_ptr<Kind> randomLoot(MapType bestMap, LootSize size, std::optional<LootRule> (*ruleFor)(Type))
{
    std::vector<std::shared_ptr<Kind>> candidates;
    for (const auto type : kit::allCases<Type>()) {
        const auto rule = ruleFor(type);
        // The comparison relies on MapType listing its realms from earliest to latest. Skipped
        // types draw no count, so the number of draws depends on the best realm.
        if (!rule || rule->from > bestMap) continue;
        candidates.push_back(std::make_shared<Kind>(type, countFor(*rule, size)));
    }
    // Needs at least one candidate. Each of the three rule functions allows some types from the
    // first realm on, which keeps the list from being empty; a new rule function must do the same.
    return candidates[static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(candidates.size())))];
}

}

LootGenerator::LootGenerator(const PlayerInventory& inventory)
    : bestMap(bestMapReached(inventory))
    , weaponKinds(knownWeaponKinds(inventory))
{
}

MapType LootGenerator::bestMapReached(const PlayerInventory& inventory)
{
    // Tested first because the portal outranks the boss record: its owner gets the infinite realm
    // whether or not the record exists. The text must equal the raw value of
    // MagicItemType::portablePortal.
    if (inventory.ownsItem("portablePortal")) return MapType::mapInfinite;
    if (kit::UserDefaults::standard().hasValue("triBossKiller")) return MapType::map2;
    return MapType::map1;
}

std::vector<WeaponItemType> LootGenerator::knownWeaponKinds(const PlayerInventory& inventory)
{
    std::vector<WeaponItemType> kinds;
    auto& defaults = kit::UserDefaults::standard();
    for (const auto type : kit::allCases<WeaponItemType>()) {
        const auto itemId = kit::rawValue(type);
        // The settings entry keeps a kind known after the weapon itself has left the inventory.
        if (inventory.ownsItem(itemId) || defaults.hasValue(swappedItemKey(itemId))) kinds.push_back(type);
    }
    return kinds;
}

// Stacks grow with the level: level 2 gives 20 berries, level 4 gives 40 meat and level 10 gives
// 100 hide. From 11 on, the food and resource amounts come from the loot rows instead, and only
// the coins and gems still scale with the level.
std::vector<std::shared_ptr<Item>> LootGenerator::levelUpReward(std::int64_t level)
{
    // A level below 1 would make empty or negative stacks; the rules start at level 1.
    level = std::max<std::int64_t>(level, 1);
    std::vector<std::shared_ptr<Item>> items;
    if (level <= 2) {
        items.push_back(std::make_shared<FoodItem>(FoodItemType::berry, 10 * level));
    } else if (level <= 4) {
        items.push_back(std::make_shared<FoodItem>(FoodItemType::meat, 10 * level));
    } else if (level <= 10) {
        items.push_back(std::make_shared<ResourceItem>(ResourceItemType::hide, 10 * level));
    } else {
        items.push_back(randomFoodLoot(LootSize::large));
        items.push_back(randomResourceLoot(LootSize::large));
        // A chance of 1 in 21; at level 12 the stack is 120 coins.
        if (randomInt(21) == 0) items.push_back(std::make_shared<SpecialItem>(SpecialItemType::coin, 10 * level));
    }
    // Drawn at every level, with a chance of 1 in 180.
    if (randomInt(180) == 0) items.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, level));
    return items;
}

std::shared_ptr<Item> LootGenerator::randomRewardItem()
{
    // Every candidate is made, with all its draws, before the weighted draw.
    std::vector<ItemWithRarity> entries;
    // The weights add up to 129, so food comes up 50 times in 129, a weapon 5 times and the dragon
    // once.
    entries.push_back({randomFoodLoot(LootSize::large), 50});
    entries.push_back({randomResourceLoot(LootSize::large), 50});
    entries.push_back({randomCommodityLoot(LootSize::large), 18});
    entries.push_back({randomWeaponLoot(), 5});
    // The cast turns 0, 1 or 2 straight into an enumerator, so which potions and enchantments can
    // appear depends on how their enumerations are numbered.
    entries.push_back({std::make_shared<PotionItem>(static_cast<PotionItemType>(randomInt(3)), 1), 3});
    entries.push_back({std::make_shared<EnchantmentItem>(static_cast<EnchantmentItemType>(randomInt(3)), 1), 2});
    entries.push_back({std::make_shared<MountItem>(MountItemType::dragonMount, 1), 1});
    return pickByRarity(entries);
}

std::shared_ptr<FoodItem> LootGenerator::randomFoodLoot(LootSize size)
{
    return randomLoot<FoodItem>(bestMap, size, &foodRule);
}

std::shared_ptr<ResourceItem> LootGenerator::randomResourceLoot(LootSize size)
{
    return randomLoot<ResourceItem>(bestMap, size, &resourceRule);
}

std::shared_ptr<CommodityItem> LootGenerator::randomCommodityLoot(LootSize size)
{
    return randomLoot<CommodityItem>(bestMap, size, &commodityRule);
}

std::shared_ptr<WeaponItem> LootGenerator::randomWeaponLoot() const
{
    const auto kinds = static_cast<std::int64_t>(weaponKinds.size());
    // With no known kind the sword is taken without a draw; otherwise the known kinds are equally
    // likely.
    const auto type = kinds == 0 ? WeaponItemType::sword : weaponKinds[static_cast<std::size_t>(randomInt(kinds))];
    auto weapon = std::make_shared<WeaponItem>(type, 1);
    weapon->quality = randomWeaponQuality();
    return weapon;
}

std::int64_t LootGenerator::randomWeaponQuality()
{
    // x is even over the closed range 0 to 1 in steps of 2^-53.
    constexpr std::int64_t steps = std::int64_t{1} << 53;
    // Integers up to 2^53 convert to double exactly, and dividing by a power of two loses nothing
    // here.
    const double x = static_cast<double>(randomInt(steps + 1)) / static_cast<double>(steps);
    // Each test checks only its upper bound, so the order must stay ascending. The bands are 85
    // per cent for 120 to 149, 10 for 150 to 169, 4 for 170 to 189 and 0.99 for 190 to 199; the
    // last 0.01 gives 200.
    if (x < 0.85) return 120 + randomInt(30);
    if (x < 0.95) return 150 + randomInt(20);
    if (x < 0.99) return 170 + randomInt(20);
    if (x < 0.9999) return 190 + randomInt(10);
    return 200;
}

std::shared_ptr<Item> LootGenerator::pickByRarity(const std::vector<ItemWithRarity>& entries)
{
    // The same pick as a list holding each item rarityScore times, without making that list.
    std::int64_t total = 0;
    // Negative weights count as 0 here and in the loop below; both must agree, or the index could
    // run past the last entry.
    for (const auto& entry : entries) total += std::max<std::int64_t>(entry.rarityScore, 0);
    // Also covers an empty list, for which entries.back() would be undefined.
    if (total == 0) return std::make_shared<ResourceItem>(ResourceItemType::stone, 5);
    auto index = randomInt(total);
    for (const auto& entry : entries) {
        const auto weight = std::max<std::int64_t>(entry.rarityScore, 0);
        if (index < weight) return entry.item;
        // Moves the index into the next entry's range. With weights 50, 18 and 5 an index of 60
        // passes the first, becomes 10 and picks the second.
        index -= weight;
    }
    return entries.back().item;      // not reached: index < total
}

}
