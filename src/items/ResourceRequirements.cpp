/*
 * Holds one compile-time table of needs for each craftable kind and turns a row into item entries
 * on request. requiredResources finds the item's kind by trying casts in turn and passes that
 * kind's table and the stored type to entriesOf. That function uses the type's enum value as the
 * row index, and entryFor then makes one item for each need. The lookup is right only while the
 * rows stand in enum order, which an assertion after each table checks during the build.
 */
#include "items/ResourceRequirements.hpp"

#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>

namespace tarnix {
namespace {

using R = ResourceItemType;
using F = FoodItemType;
using Mount = MountItemType;

// One thing a piece takes: mostly a resource, now and then food or another mount.
struct Need {
    // The three alternatives are separate scoped enums, so writing R::wood or F::meat in a row
    // already settles which one is held, and entryFor can choose the item class from it.
    std::variant<R, F, Mount> thing;
    std::int64_t count;
};

// The needs of one type, at most three.
template <class Type>
struct NeedsRow {
    Type type;
    // Unused slots are not recognisable by their content: a value-initialised Need holds the first
    // resource, branch, with count 0. Only size tells how many slots count.
    std::array<Need, 3> needs{};
    std::size_t size = 0;

    // Copies the list in the order written and counts it in size. The tables are constexpr, so a
    // fourth need would index past the array during constant evaluation and stop the build instead
    // of overwriting memory.
    constexpr NeedsRow(Type rowType, std::initializer_list<Need> list)
        : type(rowType)
    {
        for (const auto& need : list) needs[size++] = need;
    }
};

// Guards the direct indexing in entriesOf. Each row's enum value must equal its position, and the
// row count must equal the number of cases in the type's EnumTraits table. Swapping bow and sword
// fails at index 0; leaving out the last row passes the loop but fails the size comparison.
template <class Type, std::size_t N>
constexpr bool rowsInCaseOrder(const std::array<NeedsRow<Type>, N>& rows)
{
    for (std::size_t index = 0; index < N; ++index) {
        if (static_cast<std::size_t>(rows[index].type) != index) return false;
    }
    return N == kit::EnumTraits<Type>::table.size();
}

// Four weapons for each of six tiers. From the B tier on, one rare material leads the row, in an
// amount shared by the whole tier: 1 heart, 2 frozenAsh, 3 desertAsh, 4 eye, 6 eliteBlood. The
// plain bow has only two needs, so its size is 2. The lambda runs at compile time and keeps the
// short aliases local to this table.
constexpr auto weaponNeeds = [] {
    using W = WeaponItemType;
    using Row = NeedsRow<W>;
    return std::array<Row, 24>{{
        Row(W::bow, {{R::wood, 15}, {R::flint, 10}}),
        Row(W::sword, {{R::wood, 80}, {R::fang, 3}, {R::metal, 50}}),
        Row(W::hammer, {{R::wood, 100}, {R::fang, 5}, {R::metal, 70}}),
        Row(W::staff, {{R::wood, 150}, {R::fang, 10}, {R::metal, 90}}),
        Row(W::bowB, {{R::heart, 1}, {R::stone, 140}, {R::metal, 50}}),
        Row(W::swordB, {{R::heart, 1}, {R::stone, 125}, {R::hide, 200}}),
        Row(W::hammerB, {{R::heart, 1}, {R::stone, 175}, {R::hide, 250}}),
        Row(W::staffB, {{R::heart, 1}, {R::stone, 225}, {R::hide, 300}}),
        Row(W::bowC, {{R::frozenAsh, 2}, {R::metal, 100}, {R::branch, 300}}),
        Row(W::swordC, {{R::frozenAsh, 2}, {R::metal, 200}, {R::hide, 300}}),
        Row(W::hammerC, {{R::frozenAsh, 2}, {R::metal, 250}, {R::hide, 350}}),
        Row(W::staffC, {{R::frozenAsh, 2}, {R::metal, 300}, {R::hide, 400}}),
        Row(W::bowD, {{R::desertAsh, 3}, {R::branch, 750}, {R::metal, 125}}),
        Row(W::swordD, {{R::desertAsh, 3}, {R::metal, 150}, {R::hide, 600}}),
        Row(W::hammerD, {{R::desertAsh, 3}, {R::metal, 225}, {R::hide, 750}}),
        Row(W::staffD, {{R::desertAsh, 3}, {R::metal, 300}, {R::hide, 900}}),
        Row(W::bowE, {{R::eye, 4}, {R::branch, 775}, {R::obsidian, 675}}),
        Row(W::swordE, {{R::eye, 4}, {R::metal, 375}, {R::obsidian, 750}}),
        Row(W::hammerE, {{R::eye, 4}, {R::metal, 550}, {R::obsidian, 950}}),
        Row(W::staffE, {{R::eye, 4}, {R::metal, 750}, {R::obsidian, 950}}),
        Row(W::bowF, {{R::eliteBlood, 6}, {R::branch, 3500}, {R::hide, 2575}}),
        Row(W::swordF, {{R::eliteBlood, 6}, {R::branch, 3570}, {R::metal, 1500}}),
        Row(W::hammerF, {{R::eliteBlood, 6}, {R::flint, 4500}, {R::wood, 3450}}),
        Row(W::staffF, {{R::eliteBlood, 6}, {R::pearl, 3500}, {R::stone, 3450}}),
    }};
}();
// A weapon type added to the enum and its own table but not here stops the build at this point.
static_assert(rowsInCaseOrder(weaponNeeds));

// The shields use the same rare materials and amounts as the weapon tiers. Entries come out in the
// order written, so moving a need within a row also changes what callers receive first.
constexpr auto armourNeeds = [] {
    using A = ArmourItemType;
    using Row = NeedsRow<A>;
    return std::array<Row, 6>{{
        Row(A::shield, {{R::wood, 100}, {R::metal, 50}, {R::hide, 130}}),
        Row(A::shieldB, {{R::heart, 1}, {R::metal, 50}, {R::stone, 150}}),
        // The one tier whose ash does not come first.
        Row(A::shieldC, {{R::metal, 200}, {R::frozenAsh, 2}, {R::wood, 250}}),
        Row(A::shieldD, {{R::desertAsh, 3}, {R::wood, 700}, {R::metal, 195}}),
        Row(A::shieldE, {{R::eye, 4}, {R::metal, 750}, {R::obsidian, 600}}),
        Row(A::shieldF, {{R::eliteBlood, 6}, {R::metal, 2800}, {R::hide, 1500}}),
    }};
}();
static_assert(rowsInCaseOrder(armourNeeds));

// Boots stop at the B tier, and bootsB takes no heart, unlike cloakB. From cloakB on, the cloaks
// follow the weapon tiers in their rare material and its amount.
constexpr auto clothingNeeds = [] {
    using C = ClothingItemType;
    using Row = NeedsRow<C>;
    return std::array<Row, 8>{{
        Row(C::boots, {{R::hide, 30}, {R::wood, 5}}),
        Row(C::cloak, {{R::wood, 100}, {R::pearl, 25}, {R::hide, 75}}),
        Row(C::bootsB, {{R::pearl, 10}, {R::hide, 50}, {R::wood, 20}}),
        Row(C::cloakB, {{R::heart, 1}, {R::stone, 150}, {R::hide, 150}}),
        Row(C::cloakC, {{R::frozenAsh, 2}, {R::metal, 150}, {R::hide, 200}}),
        Row(C::cloakD, {{R::desertAsh, 3}, {R::pearl, 175}, {R::hide, 600}}),
        Row(C::cloakE, {{R::eye, 4}, {R::pearl, 375}, {R::obsidian, 350}}),
        Row(C::cloakF, {{R::eliteBlood, 6}, {R::pearl, 3225}, {R::flint, 2800}}),
    }};
}();
static_assert(rowsInCaseOrder(clothingNeeds));

// Rows with an empty list cannot be dropped: they hold the position of their type, and without
// gatheringCart each later type would read its neighbour's needs. Their size stays 0, so entriesOf
// returns nothing for them.
constexpr auto utilityNeeds = [] {
    using U = UtilityItemType;
    using Row = NeedsRow<U>;
    return std::array<Row, 12>{{
        Row(U::battleSnacks, {{R::dragonRemains1, 1}, {R::dragonRemains2, 1}, {R::dragonRemains3, 1}}),
        Row(U::fishingRod, {{R::fang, 2}, {R::metal, 60}, {R::branch, 200}}),
        Row(U::gatheringCart, {}),
        Row(U::gatheringBag, {}),
        Row(U::map, {{R::hide, 5}, {R::wood, 5}}),
        Row(U::mirror, {}),
        Row(U::pickaxe, {{R::branch, 10}, {R::stone, 5}}),
        Row(U::pickaxeB, {{R::wood, 35}, {R::stone, 45}, {R::pearl, 45}}),
        Row(U::skinningTool, {{R::hide, 5}, {R::wood, 15}, {R::flint, 15}}),
        Row(U::sleepingBag, {}),
        Row(U::trackingPad, {{R::hide, 5}, {R::wood, 10}, {R::branch, 20}}),
        Row(U::waterFlask, {{R::hide, 450}, {R::metal, 250}, {R::obsidian, 450}}),
    }};
}();
static_assert(rowsInCaseOrder(utilityNeeds));

// At the buy prices in resourceItemTypeTable, raft's needs come to 5 * 4 + 150 * 2 + 75 * 3 = 545,
// raftB's to 1850 and raftC's to 2800.
constexpr auto transportNeeds = [] {
    using T = TransportItemType;
    using Row = NeedsRow<T>;
    return std::array<Row, 3>{{
        Row(T::raft, {{R::fang, 5}, {R::wood, 150}, {R::pearl, 75}}),
        Row(T::raftB, {{R::iceCrystal, 75}, {R::hide, 350}, {R::stone, 250}}),
        Row(T::raftC, {{R::metal, 350}, {R::obsidian, 300}, {R::pearl, 200}}),
    }};
}();
static_assert(rowsInCaseOrder(transportNeeds));

// The one table that asks for other mounts. landMount4 lists landMount2 and landMount3 as single
// pieces; their own needs, such as 100 meat, are not expanded into its row. dragonMount has just
// one need.
constexpr auto mountNeeds = [] {
    using Row = NeedsRow<Mount>;
    return std::array<Row, 5>{{
        Row(Mount::landMount1, {{R::branch, 50}, {R::stone, 50}, {R::hide, 15}}),
        Row(Mount::landMount2, {{R::iceCrystal, 125}, {R::fang, 5}, {F::meat, 100}}),
        Row(Mount::landMount3, {{F::aloeVeraJuice, 250}, {R::iceCrystal, 250}, {R::desertAsh, 3}}),
        Row(Mount::landMount4, {{R::desertAsh, 3}, {Mount::landMount2, 1}, {Mount::landMount3, 1}}),
        Row(Mount::dragonMount, {{R::eye, 9999}}),
    }};
}();
static_assert(rowsInCaseOrder(mountNeeds));

// bed and enchantment1 cost no resources but keep their rows for the index. portablePortal takes
// five of each dragon remain, where battleSnacks in the utility table takes one.
constexpr auto magicNeeds = [] {
    using G = MagicItemType;
    using Row = NeedsRow<G>;
    return std::array<Row, 11>{{
        Row(G::bed, {}),
        Row(G::enchantment1, {}),
        Row(G::heatSource, {{R::heart, 1}, {R::flint, 90}, {R::branch, 250}}),
        Row(G::coolSource, {{R::frozenAsh, 2}, {R::flint, 250}, {R::pearl, 275}}),
        Row(G::gatherLine, {{R::branch, 90}, {R::hide, 30}, {R::pearl, 30}}),
        Row(G::gatherPole, {{R::heart, 1}, {R::wood, 150}, {R::fang, 15}}),
        Row(G::gatherCross, {{R::desertAsh, 3}, {R::pearl, 450}, {R::stone, 450}}),
        Row(G::gatherX, {{R::frozenAsh, 2}, {R::iceCrystal, 175}, {R::flint, 350}}),
        Row(G::portablePortal, {{R::dragonRemains1, 5}, {R::dragonRemains2, 5}, {R::dragonRemains3, 5}}),
        Row(G::staminaBonus, {{R::wood, 150}, {R::hide, 40}, {R::pearl, 20}}),
        Row(G::staminaBonusB, {{R::stone, 120}, {R::iceCrystal, 90}, {R::pearl, 50}}),
    }};
}();
static_assert(rowsInCaseOrder(magicNeeds));

// Amounts are for a single potion, whatever the count of the stack that is asked about.
constexpr auto potionNeeds = [] {
    using P = PotionItemType;
    using Row = NeedsRow<P>;
    return std::array<Row, 3>{{
        Row(P::potion1, {{R::heart, 3}, {R::eye, 2}, {R::dragonRemains1, 1}}),
        Row(P::potion2, {{R::iceCrystal, 300}, {R::flint, 300}, {R::stone, 300}}),
        Row(P::potion3, {{R::iceCrystal, 250}, {R::flint, 250}, {R::wood, 250}}),
    }};
}();
static_assert(rowsInCaseOrder(potionNeeds));

// homePlumbing is the one row here with food among its needs; its 100 water becomes a FoodItem
// while its flint and iceCrystal become ResourceItems.
constexpr auto homeNeeds = [] {
    using H = HomeItemType;
    using Row = NeedsRow<H>;
    return std::array<Row, 7>{{
        Row(H::homeBuild, {{R::flint, 100}, {R::stone, 75}, {R::wood, 50}}),
        Row(H::homeDressingRoom, {{R::flint, 105}, {R::stone, 85}, {R::pearl, 35}}),
        Row(H::homePlumbing, {{R::flint, 350}, {R::iceCrystal, 175}, {F::water, 100}}),
        Row(H::homeWorship, {{R::heart, 15}, {R::eye, 10}, {R::dragonRemains3, 3}}),
        Row(H::homeAlchemy, {{R::wood, 3250}, {R::stone, 2750}, {R::dragonRemains1, 10}}),
        Row(H::homeEnchanting, {{R::frozenAsh, 15}, {R::desertAsh, 10}, {R::dragonRemains2, 4}}),
        Row(H::homeActiveQuests, {{R::iceCrystal, 450}, {R::flint, 425}, {R::stone, 300}}),
    }};
}();
static_assert(rowsInCaseOrder(homeNeeds));

// Makes the item class that matches the alternative held by the need, with the needed amount as
// its count.
std::shared_ptr<Item> entryFor(const Need& need)
{
    // The return type is spelled out because std::visit needs the same one for every alternative,
    // while the branches make pointers to three different classes. The lambda takes its argument
    // by value so that Type is the bare enum; with a const reference the is_same tests would not
    // match.
    return std::visit(
        [&](auto type) -> std::shared_ptr<Item> {
            using Type = decltype(type);
            if constexpr (std::is_same_v<Type, R>) return std::make_shared<ResourceItem>(type, need.count);
            else if constexpr (std::is_same_v<Type, F>) return std::make_shared<FoodItem>(type, need.count);
            else return std::make_shared<MountItem>(type, need.count);
        },
        need.thing);
}

// Type is deduced from both the table and the optional, so pairing a table with another kind's
// type does not compile.
template <class Type, std::size_t N>
std::vector<std::shared_ptr<Item>> entriesOf(const std::array<NeedsRow<Type>, N>& rows, std::optional<Type> type)
{
    std::vector<std::shared_ptr<Item>> entries;
    // Has to come before the index is computed, since reading an empty optional is undefined.
    if (!type) return entries;
    const auto& row = rows[static_cast<std::size_t>(*type)];
    // Stops at size, not at the array's end; for the plain bow this gives 15 wood and 10 flint and
    // skips the unused third slot.
    for (std::size_t index = 0; index < row.size; ++index) entries.push_back(entryFor(row.needs[index]));
    return entries;
}

}

// Each cast is made on a pointer, so a mismatch gives null and the next kind is tried; a cast on a
// reference would throw. A potion1 stack fails seven casts, matches PotionItem and yields 3 heart,
// 2 eye and 1 dragonRemains1.
std::vector<std::shared_ptr<Item>> ResourceRequirements::requiredResources(const Item& item)
{
    if (auto* weapon = dynamic_cast<const WeaponItem*>(&item)) return entriesOf(weaponNeeds, weapon->weaponItemType());
    if (auto* armour = dynamic_cast<const ArmourItem*>(&item)) return entriesOf(armourNeeds, armour->armourItemType());
    if (auto* clothing = dynamic_cast<const ClothingItem*>(&item))
        return entriesOf(clothingNeeds, clothing->clothingItemType());
    if (auto* utility = dynamic_cast<const UtilityItem*>(&item))
        return entriesOf(utilityNeeds, utility->utilityItemType());
    if (auto* transport = dynamic_cast<const TransportItem*>(&item))
        return entriesOf(transportNeeds, transport->transportItemType());
    if (auto* mount = dynamic_cast<const MountItem*>(&item)) return entriesOf(mountNeeds, mount->mountItemType());
    if (auto* magic = dynamic_cast<const MagicItem*>(&item)) return entriesOf(magicNeeds, magic->magicItemType());
    if (auto* potion = dynamic_cast<const PotionItem*>(&item)) return entriesOf(potionNeeds, potion->potionItemType());
    if (auto* home = dynamic_cast<const HomeItem*>(&item)) return entriesOf(homeNeeds, home->homeItemType());
    // Reached by kinds without a table, such as ResourceItem or SpecialItem. The result looks the
    // same as that of a type with no cost, so a new craftable kind needs both a table and a cast
    // above.
    return {};
}

}
