/*
 * Builds the gem shop's packs, each with its texts, image, gem price and items. The four list
 * methods pass their stored rows to packsFor, which calls the pack overload for that row type; the
 * overload records the row, and its switch picks the look and contents that dress moves into the
 * pack. The overloads are static and read nothing from shopContents, so a single pack can be built
 * without an instance. Prices and counts stand in the switches themselves, so an offer is changed
 * there.
 */
#include "markets/ShopPacks.hpp"

#include "core/RandomInt.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MountItem.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"

#include <initializer_list>
#include <string>

namespace tarnix {
namespace {

using Items = std::vector<std::shared_ptr<Item>>;

// A new item of each kind, every one with the same count.
template <class Kind, class Type>
Items each(std::int64_t count, std::initializer_list<Type> types)
{
    // Kind is named by the caller and Type is deduced from the list. Each turn makes its own item,
    // so changing the count of one later leaves the others alone.
    Items items;
    for (const auto type : types) items.push_back(std::make_shared<Kind>(type, count));
    return items;
}

// Filled by position in the braces of the dress calls. The first three fields are all strings, so
// swapping two of them would still compile and put the texts in the wrong places.
struct Look {
    std::string title;
    std::string description;
    std::string imageName;
    bool isSmall = false;
    std::int64_t gems = 999;
};

// Overwrites the display fields, the price and the contents but leaves the row fields alone, so a
// builder can set its row first. Look and contents arrive by value and are moved on, which spares
// a second copy.
void dress(ShopPackDetail& pack, Look look, Items contents)
{
    pack.packTitle = std::move(look.title);
    pack.packDescription = std::move(look.description);
    pack.packImageName = std::move(look.imageName);
    pack.isPackCellSmall = look.isSmall;
    pack.packPriceInGems = look.gems;
    pack.packContents = std::move(contents);
}

// A clan award's pack is named and described by the award it holds.
void dressClanPack(ShopPackDetail& pack, SpecialItemType award, std::int64_t gems)
{
    // One item serves both the texts and the contents, so the pack cannot describe another award
    // than the one it hands over.
    auto item = std::make_shared<SpecialItem>(award, 1);
    dress(pack, {item->displayName() + " pack", item->itemDescription(), std::string(kit::rawValue(award)), true, gems},
          {item});
}

// Sword, hammer, staff, shield and cloak of one material, and its bow when it has one.
Items battleTools(std::initializer_list<WeaponItemType> weapons, ArmourItemType shield, ClothingItemType cloak,
                  std::optional<WeaponItemType> bow)
{
    // Three weapons, a shield and a cloak make 5 items, and a bow makes 6. The bow goes last, so
    // the other items keep their places with or without it.
    auto items = each<WeaponItem>(1, weapons);
    items.push_back(std::make_shared<ArmourItem>(shield, 1));
    items.push_back(std::make_shared<ClothingItem>(cloak, 1));
    if (bow) items.push_back(std::make_shared<WeaponItem>(*bow, 1));
    return items;
}

// The type of Row selects the ShopPacks::pack overload, so a new row type needs an overload of its
// own. No rows give no packs.
template <class Row>
std::vector<ShopPackDetail> packsFor(const std::vector<Row>& rows)
{
    std::vector<ShopPackDetail> packs;
    packs.reserve(rows.size());
    for (const auto row : rows) packs.push_back(ShopPacks::pack(row));
    return packs;
}

}

ShopPacks::ShopPacks(ShopContents shopContents)
    : shopContents(std::move(shopContents))
{
}

std::vector<ShopPackDetail> ShopPacks::generalPacks() const
{
    return packsFor(shopContents.generalPackRows);
}

std::vector<ShopPackDetail> ShopPacks::gatheringPacks() const
{
    return packsFor(shopContents.gatheringPackRows);
}

std::vector<ShopPackDetail> ShopPacks::combatPacks() const
{
    return packsFor(shopContents.combatPackRows);
}

std::vector<ShopPackDetail> ShopPacks::travelPacks() const
{
    return packsFor(shopContents.travelPackRows);
}

ShopPackDetail ShopPacks::pack(GeneralPackRow row)
{
    ShopPackDetail pack;
    pack.generalPackRow = row;
    // A value outside the enumerators would keep the defaults of ShopPackDetail: a price of 999
    // and no contents.
    switch (row) {
    case GeneralPackRow::coinPack: {
        // The braces give the case its own scope; without them a later case label would jump over
        // this initialisation, which C++ rejects.
        auto coins = std::make_shared<SpecialItem>(SpecialItemType::coin, 500);
        dress(pack, {coins->displayName() + " pack", "Currency for Coin Market purchases", "coin", true, 3}, {coins});
        break;
    }
    case GeneralPackRow::tradersPack: {
        using C = CommodityItemType;
        // The count is for each kind, not for the pack: five kinds at 90 make 450 goods for 55
        // gems.
        dress(pack, {"Trader's pack", "A bunch of items to start your trading career", "commodity1", false, 55},
              each<CommodityItem>(90, {C::commodity1, C::commodity2, C::commodity3, C::commodity4, C::commodity5}));
        break;
    }
    case GeneralPackRow::potionsPack: {
        using P = PotionItemType;
        dress(pack, {"Alchemist's pack", "Some potions to get Alchemists started", "alchemy", false, 495},
              each<PotionItem>(1, {P::potion1, P::potion2, P::potion3}));
        break;
    }
    case GeneralPackRow::enchantmentPack: {
        using E = EnchantmentItemType;
        Items rings;
        for (const auto type : {E::enchant1, E::enchant2, E::enchant3}) {
            auto ring = std::make_shared<EnchantmentItem>(type, 1);
            // A draw of 0 gives 70 and the highest, 30, gives 100. Each ring draws for itself, and
            // its power is set while the pointer still has the ring's type, since the list holds
            // plain Item pointers.
            ring->power = leastRingPower + randomInt(ringPowerSpread);
            rings.push_back(ring);
        }
        dress(pack, {"Enchantment Pack", "Provides a selection of Enchantments", "enchanting", false, 595},
              std::move(rings));
        break;
    }
    }
    return pack;
}

ShopPackDetail ShopPacks::pack(GatheringPackRow row)
{
    using R = ResourceItemType;
    ShopPackDetail pack;
    pack.gatheringPackRow = row;
    switch (row) {
    case GatheringPackRow::basicResourcesPack:
        dress(pack, {"Basic resources pack", "Essentials to help you Craft & Trade items", "hide", false, 45},
              each<ResourceItem>(100, {R::branch, R::stone, R::wood, R::flint, R::hide}));
        break;
    case GatheringPackRow::clanGatherPack: dressClanPack(pack, SpecialItemType::clanSkill2, 495); break;
    case GatheringPackRow::dragonRemainsPack:
        dress(pack, {"Dragons' Remains pack", "Essentials for End Game Crafting", "dragonRemains2", false, 745},
              each<ResourceItem>(8, {R::dragonRemains1, R::dragonRemains2, R::dragonRemains3}));
        break;
    }
    return pack;
}

ShopPackDetail ShopPacks::pack(CombatPackRow row)
{
    using F = FoodItemType;
    using W = WeaponItemType;
    using A = ArmourItemType;
    using C = ClothingItemType;
    ShopPackDetail pack;
    pack.combatPackRow = row;
    switch (row) {
    case CombatPackRow::healthPack:
        dress(pack, {"Food health pack (basic)", "Food for battles", "berry", false, 10},
              each<FoodItem>(15, {F::berry, F::meat, F::sushi, F::aloeVeraJuice, F::cactusFruit}));
        break;
    // Ten times the basic pack's count for 7.5 times its price: 750 foods for 75 gems against 75
    // foods for 10. Two of the five kinds differ as well.
    case CombatPackRow::healthPackB:
        dress(pack, {"Food health pack (advanced)", "Food for tough battles", "meat", false, 75},
              each<FoodItem>(150, {F::berry, F::sashimi, F::aloeVeraJuice, F::cactusFruit, F::neverFruit}));
        break;
    case CombatPackRow::battleToolsWood:
        // The wooden set has no bow.
        dress(pack, {"Wooden Battle tools", "Set of Wooden Armoury Items", "sword", false, 145},
              battleTools({W::sword, W::hammer, W::staff}, A::shield, C::cloak, std::nullopt));
        break;
    case CombatPackRow::battleToolsStone:
        dress(pack, {"Stone Battle tools", "Set of Stone Armoury Items", "shieldB", false, 245},
              battleTools({W::swordB, W::hammerB, W::staffB}, A::shieldB, C::cloakB, W::bowB));
        break;
    case CombatPackRow::battleToolsMetal:
        dress(pack, {"Metal Battle tools", "Set of Metal Armoury Items", "cloakC", false, 495},
              battleTools({W::swordC, W::hammerC, W::staffC}, A::shieldC, C::cloakC, W::bowC));
        break;
    case CombatPackRow::clanFightPack: dressClanPack(pack, SpecialItemType::clanSkill1, 395); break;
    case CombatPackRow::battleToolsGold:
        dress(pack, {"Golden Battle tools", "Set of Golden Armoury Items", "bowD", false, 995},
              battleTools({W::swordD, W::hammerD, W::staffD}, A::shieldD, C::cloakD, W::bowD));
        break;
    case CombatPackRow::battleToolsObsidian:
        dress(pack, {"Obsidian Battle tools", "Set of Obsidian Armoury Items", "swordE", false, 1195},
              battleTools({W::swordE, W::hammerE, W::staffE}, A::shieldE, C::cloakE, W::bowE));
        break;
    case CombatPackRow::battleToolsDragon:
        dress(pack, {"Dragon Battle tools", "Set of Dragon Armoury Items", "hammerF", false, 2395},
              battleTools({W::swordF, W::hammerF, W::staffF}, A::shieldF, C::cloakF, W::bowF));
        break;
    }
    return pack;
}

ShopPackDetail ShopPacks::pack(TravelPackRow row)
{
    ShopPackDetail pack;
    pack.travelPackRow = row;
    switch (row) {
    case TravelPackRow::clanTravelPack: dressClanPack(pack, SpecialItemType::clanSkill3, 595); break;
    case TravelPackRow::dragonMount: {
        auto dragon = std::make_shared<MountItem>(MountItemType::dragonMount, 1);
        // The enumerator's value is the index, so the table must keep its rows in enumerator
        // order. Reading the figure from the table keeps the description in step with it.
        const auto squares = mountItemTypeTable[static_cast<std::size_t>(MountItemType::dragonMount)].squaresAtOnce;
        dress(pack,
              {dragon->displayName() + " pack", "Fly " + std::to_string(squares) + " squares per move over Land or Sea",
               "dragonMount", true, 1195},
              {dragon});
        break;
    }
    }
    return pack;
}

}
