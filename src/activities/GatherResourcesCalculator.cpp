/*
 * Works out what a gathered tile gives, in two independent rolls. resourcesForTile first fixes a
 * main and a second count from the draw, the critical hit, the player's enhancement, the event and
 * the weapon, then turns the tile kind and the owned tools into items. rollRareFind names at most
 * one rare extra and leaves creating it to the caller. Both read the shared player and change
 * nothing on it.
 */
#include "activities/GatherResourcesCalculator.hpp"

#include "core/AppTestSettings.hpp"
#include "core/RandomInt.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSkill.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"

#include <cmath>
#include <cstdint>

namespace tarnix {
namespace {

using G = GatherHuntEnvironType;

// The counts' steps are worked in single precision and cut toward zero; a count out of
// range (only a damaged save's weapon can make one) stops at the ends.
std::int64_t cutToCount(float value)
{
    // Written as a negation so that a NaN, which fails every comparison, also gives 0.
    if (!(value > 0)) return 0;
    // Lies just under the greatest 64-bit integer, about 9.22e18, because converting a float
    // beyond that range is undefined.
    constexpr float largest = 9.0e18F;
    if (value >= largest) return static_cast<std::int64_t>(largest);
    return static_cast<std::int64_t>(value);
}

std::int64_t saturatingTimes(std::int64_t value, std::int64_t factor)
{
    std::int64_t product = 0;
    // The builtin reports overflow instead of wrapping, so a huge weapon value stops at the
    // maximum and doesn't turn negative.
    if (__builtin_mul_overflow(value, factor, &product)) return INT64_MAX;
    return product;
}

PlayerEnhancement gatherEnhancement()
{
    return Player::shared().customisation->playerEnhancement();
}

// The weapon scales main alone; second is used just for the water that may come with a lake's
// pearls.
struct Counts {
    std::int64_t main;
    std::int64_t second;
};

Counts gatheredCounts(bool isCritical, EventType event)
{
    // Main starts at 3 to 7 and second at 2; a critical hit makes them 9 to 21 and 6.
    Counts counts{randomInt(5) + 3, 2};
    if (isCritical) counts = {3 * counts.main, 6};
    // The fifth is cut toward zero, so small counts gain nothing: 4 stays 4 and 7 becomes 8, while
    // a second count of 2 stays 2 and a critical 6 becomes 7. Running before the event multiplier,
    // the bonus is multiplied along with the rest.
    if (gatherEnhancement() == PlayerEnhancement::gatherer) {
        counts.main += cutToCount(static_cast<float>(counts.main) * 0.2F);
        counts.second += cutToCount(static_cast<float>(counts.second) * 0.2F);
    }
    switch (event) {
    case EventType::doubleGatherResources: counts = {2 * counts.main, 2 * counts.second}; break;
    case EventType::valentinesTripleGather:
    case EventType::vandryBirthdayTripleGather: counts = {3 * counts.main, 3 * counts.second}; break;
    default: break;
    }
    auto weapon = AttackMeleeSkill::meleeWeaponBonus();
    // Compares against the remaining room before adding, since the signed addition itself must not
    // overflow.
    weapon = weapon > INT64_MAX - PlayerSkill::baseValue ? INT64_MAX : weapon + PlayerSkill::baseValue;
    if (AppTestSettings::isStatsStrongManOn()) weapon = saturatingTimes(weapon, 10);
    // The weapon value acts as a percentage: 150 with a main count of 7 gives 10.5, cut to 10.
    // This cut comes last, after all the other multipliers.
    counts.main = cutToCount(static_cast<float>(weapon) / 100.0F * static_cast<float>(counts.main));
    return counts;
}

void add(std::vector<std::shared_ptr<Item>>& items, ResourceItemType type, std::int64_t count)
{
    items.push_back(std::make_shared<ResourceItem>(type, count));
}

void add(std::vector<std::shared_ptr<Item>>& items, FoodItemType type, std::int64_t count)
{
    items.push_back(std::make_shared<FoodItem>(type, count));
}

}

std::vector<std::shared_ptr<Item>> GatherResourcesCalculator::resourcesForTile(GatherHuntEnvironType kind,
                                                                               const MapEnviron& environ,
                                                                               bool isCritical, EventType event)
{
    using R = ResourceItemType;
    using F = FoodItemType;
    // Drawn before the kind is looked at, so even a tile that yields nothing uses up one draw.
    const auto [n, s] = gatheredCounts(isCritical, event);
    const auto& inventory = *Player::shared().inventory;
    const bool ownsPickaxe = inventory.ownsPickaxe();
    std::vector<std::shared_ptr<Item>> items;
    switch (kind) {
    case G::rocks:
        add(items, R::stone, n);
        if (ownsPickaxe) add(items, R::flint, n);
        // Tested apart from ownsPickaxe, as metal needs this particular item; with both tests met,
        // a rock gives stone, flint and metal, n of each.
        if (inventory.ownsItem("pickaxeB")) add(items, R::metal, n);
        break;
    case G::shrub:
    case G::snowyShrub: add(items, F::berry, n); break;
    case G::trees:
    case G::burntTrees:
    case G::glowingTrees:
        add(items, R::branch, n);
        if (ownsPickaxe) add(items, R::wood, n);
        break;
    case G::shallows:
        // Shallows give pearls only on a lake square, with the smaller amount of water half the
        // time; elsewhere they give the full count of water.
        if (environ.mapEnvironType == MapEnvironType::lake) {
            add(items, R::pearl, n);
            if (randomInt(2) == 0) add(items, F::water, s);
        } else {
            add(items, F::water, n);
        }
        break;
    case G::snowyTrees:
        // Unlike the other trees, these give wood without a pickaxe.
        add(items, R::wood, n);
        add(items, R::iceCrystal, n);
        break;
    case G::desertShrub: add(items, F::aloeVeraJuice, n); break;
    case G::cacti: add(items, F::cactusFruit, n); break;
    case G::burntShrub:
        add(items, F::cactusFruit, n);
        add(items, F::aloeVeraJuice, n);
        break;
    case G::obsidianRocks:
    case G::upperRocks: add(items, R::obsidian, n); break;
    case G::neverShrub: add(items, F::neverFruit, n); break;
    // Kinds with nothing to gather are spelled out and return an empty list, which callers have to
    // expect.
    case G::grass:
    case G::streams:
    case G::bridges:
    case G::snow:
    case G::sand:
    case G::gravel:
    case G::neverField: break;
    }
    return items;
}

std::optional<GatheredRareItems> GatherResourcesCalculator::rollRareFind(EventType event, GatherHuntEnvironType kind,
                                                                         bool isSuperFoodMonth)
{
    std::int64_t odds = 1500;
    switch (event) {
    case EventType::halloweenMoreEnchants:
    case EventType::environmentalDayMoreEnchants: odds = 75; break;
    case EventType::moreEnchantmentDrops: odds = 150; break;
    default: break;
    }
    // The enchanter's fifth turns 1500, 150 and 75 into 1200, 120 and 60.
    if (gatherEnhancement() == PlayerEnhancement::enchanter)
        odds -= cutToCount(static_cast<float>(odds) / 100.0F * 20.0F);
    if (odds < 1) return GatheredRareItems::enchants;
    // Each roll happens only if the ones before it missed, so enchants come first and gems have 1
    // chance in 80 of what is left.
    if (randomInt(odds) == 0) return GatheredRareItems::enchants;
    if (randomInt(80) == 0) return GatheredRareItems::gems;
    const auto& player = Player::shared();
    // The roll comes before the conditions, so a draw is used for every kind of tile. A hit on
    // anything but trees, with the tame owned, or at the start location falls through to the
    // superfood test.
    if (randomInt(300) == 0 && kind == G::trees && !player.inventory->ownsItem("tame1")
        && !player.location->isAtStartLocation())
        return GatheredRareItems::tames;
    // Here the month is tested first, so outside it no draw is made.
    if (isSuperFoodMonth && randomInt(150) == 0) return GatheredRareItems::superfood;
    return std::nullopt;
}

}
