// Orderings of owned items and the choice of the best equipment: stable sorts whose ties
// fall back on the order of acquisition.
#include "items/ArmourItem.hpp"
#include "items/FoodItem.hpp"
#include "items/ItemsFixture.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/TransportItem.hpp"
#include "items/WeaponItem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {
namespace {

// Each test fills the inventory through these helpers, so the order of its helper calls is the
// order of acquisition that ties fall back on.
class InventoryOrderingTest : public ItemsFixture {
protected:
    // Sets the quality and the equipped flag before adding the piece, then returns the same
    // pointer the inventory holds. Tests can therefore compare lists by identity, which tells
    // apart two swords of equal type and quality, and can change a piece after it was added.
    std::shared_ptr<WeaponItem> weapon(WeaponItemType type, std::int64_t quality = 100, bool equipped = false)
    {
        auto made = std::make_shared<WeaponItem>(type, 1);
        made->quality = quality;
        made->isEquipped = equipped;
        inventory.addItem(made, 1);
        return made;
    }

    std::shared_ptr<ArmourItem> shield(ArmourItemType type, std::int64_t quality = 100)
    {
        auto made = std::make_shared<ArmourItem>(type, 1);
        made->quality = quality;
        inventory.addItem(made, 1);
        return made;
    }

    // Empty at the start of each test, because the framework builds a new fixture object for every
    // one.
    PlayerInventory inventory;
};

}

TEST_F(InventoryOrderingTest, aFamilyListsEquippedFirstThenBySortOrderThenQuality)
{
    // The piece acquired first ends up last. Being equipped outranks everything else, and the sort
    // order of the type outranks quality: swordF at 100 stands before sword at 140.
    auto low = weapon(WeaponItemType::sword, 100);
    auto equipped = weapon(WeaponItemType::sword, 100, true);
    auto better = weapon(WeaponItemType::sword, 140);
    auto higherTier = weapon(WeaponItemType::swordF, 100);
    auto list = inventory.itemsOfFamily(ItemFamily::weapons);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<Item>>{equipped, higherTier, better, low}));
}

TEST_F(InventoryOrderingTest, itemsThatTieKeepTheOrderOfAcquisition)
{
    // Super foods share one sort order; equal quality leaves them as acquired.
    auto pies = std::make_shared<FoodItem>(FoodItemType::superFood1, 1);
    auto cake = std::make_shared<FoodItem>(FoodItemType::superFood6, 1);
    auto water = std::make_shared<FoodItem>(FoodItemType::water, 1);
    // The pies were made first but are added second, and the cake still leads them in the result.
    // What counts is the order of addItem calls, not of construction.
    inventory.addItem(cake, 1);
    inventory.addItem(pies, 1);
    inventory.addItem(water, 1);
    // Water was added last yet comes first, so its sort order differs from the one the super foods
    // share.
    EXPECT_EQ(inventory.itemsOfFamily(ItemFamily::food), (std::vector<std::shared_ptr<Item>>{water, cake, pies}));
}

TEST_F(InventoryOrderingTest, manyPiecesOfAFewKindsInterleavedKeepTheOrderOfAcquisitionWithinEachPlace)
{
    // Pieces acquired turn about: each kind and quality gathers in its place, as acquired.
    std::vector<std::shared_ptr<Item>> plain, better, inUse, higherTier;
    // Twelve pieces in all, three for each of four places. Equal pieces are never neighbours when
    // acquired, so the sort has to gather them from across the list without swapping the rounds.
    for (int round = 0; round < 3; ++round) {
        plain.push_back(weapon(WeaponItemType::sword, 100));
        higherTier.push_back(weapon(WeaponItemType::swordF, 100));
        better.push_back(weapon(WeaponItemType::sword, 140));
        inUse.push_back(weapon(WeaponItemType::sword, 100, true));
    }
    std::vector<std::shared_ptr<Item>> expected;
    // The places are joined in the order the sort must give: equipped, then higher tier, then
    // better quality, then the rest. Pointers to the vectors avoid copying them into the braced
    // list.
    for (const auto* place : {&inUse, &higherTier, &better, &plain}) expected.insert(expected.end(), place->begin(), place->end());
    // Only weapons were added, so the front section holds every piece.
    EXPECT_EQ(inventory.itemsSplitByFamily({}).front(), expected);
}

TEST_F(InventoryOrderingTest, splitByFamilyFollowsTheFamilyOrderAndSkipsEmptyOrExcludedOnes)
{
    // An empty inventory gives no sections at all, not a row of empty ones.
    EXPECT_TRUE(inventory.itemsSplitByFamily({}).empty());

    auto sword = weapon(WeaponItemType::sword);
    auto coins = std::make_shared<SpecialItem>(SpecialItemType::coin, 1);
    inventory.addItem(coins, 50);
    auto boat = std::make_shared<TransportItem>(TransportItemType::raft, 1);
    inventory.addItem(boat, 1);

    auto sections = inventory.itemsSplitByFamily({});
    ASSERT_EQ(sections.size(), 3u);
    // The sword was acquired before the coins, yet the coins lead: sections follow the order of
    // the ItemFamily cases, here special, weapons, transport.
    EXPECT_EQ(sections[0].front(), coins);
    EXPECT_EQ(sections[1].front(), sword);
    EXPECT_EQ(sections[2].front(), boat);

    auto withoutWeapons = inventory.itemsSplitByFamily({ItemFamily::weapons});
    ASSERT_EQ(withoutWeapons.size(), 2u);
    // An excluded family leaves no gap, so the boat moves up from index 2 to index 1.
    EXPECT_EQ(withoutWeapons[1].front(), boat);
    // Three items are still held here, so the empty result comes from the exclusion alone.
    EXPECT_TRUE(inventory.itemsSplitByFamily(kit::allCases<ItemFamily>()).empty());
}

TEST_F(InventoryOrderingTest, theBestOfAGroupIsTheFirstWithTheHighestAttackBonus)
{
    EXPECT_EQ(inventory.bestWeaponOfGroup(WeaponGroup::sword), nullptr);
    // Quality 101 and 103 both give a bonus of 10: the first acquired wins.
    auto first = weapon(WeaponItemType::sword, 101);
    weapon(WeaponItemType::sword, 103);
    // A hammer must stay out of the comparison for swords, whatever bonus it has.
    weapon(WeaponItemType::hammerF);
    EXPECT_EQ(inventory.bestWeaponOfGroup(WeaponGroup::sword), first);
    // Quality 100 is below that of both plain swords, but sword B gives a bonus of 25 against
    // their 10. Within a group the bonus decides, not the quality.
    auto stronger = weapon(WeaponItemType::swordB, 100);
    EXPECT_EQ(inventory.bestWeaponOfGroup(WeaponGroup::sword), stronger);
    EXPECT_EQ(inventory.bestWeaponOfGroup(WeaponGroup::bow), nullptr);
}

TEST_F(InventoryOrderingTest, weaponTypesBelongToTheGroupOfTheirLeadingWord)
{
    using W = WeaponItemType;
    using G = WeaponGroup;
    // The plain type and its lettered variants must map to the same group: sword and swordE both
    // give sword.
    for (auto [type, group] : std::vector<std::tuple<W, G>>{
             {W::bow, G::bow}, {W::bowF, G::bow}, {W::sword, G::sword}, {W::swordE, G::sword},
             {W::hammerC, G::hammer}, {W::staff, G::staff}, {W::staffF, G::staff},
         }) {
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        EXPECT_EQ(weaponGroup(WeaponItem(type, 1)), group);
    }
}

TEST_F(InventoryOrderingTest, bestWeaponComparesTheGroupsBestsByBonusThenQuality)
{
    auto bow = weapon(WeaponItemType::bowF);
    // The argument says whether bows take part. With false the result is null even though a bow is
    // owned.
    EXPECT_EQ(inventory.bestWeapon(false), nullptr);
    EXPECT_EQ(inventory.bestWeapon(true), bow);

    // Same bonus and quality: the sword comes first, whatever was acquired first.
    auto hammer = weapon(WeaponItemType::hammerB);
    auto sword = weapon(WeaponItemType::swordB);
    EXPECT_EQ(inventory.bestWeapon(false), sword);
    // A staff of the same bonus but higher quality: sword B at 100 gives 25, staff at 200
    // gives 10 + 15 = 25 as well.
    auto staff = weapon(WeaponItemType::staff, 200);
    // Checks the premise of the next line: only while the bonuses are equal does the staff win by
    // its quality of 200 against 100.
    EXPECT_EQ(staff->attackBonus(), sword->attackBonus());
    EXPECT_EQ(inventory.bestWeapon(false), staff);
    // Changing an owned piece in place is enough, since the best is worked out from current values
    // at each call. The hammer's 35 now beats the staff's 25 although the staff has the higher
    // quality.
    hammer->quality = 140;     // 25 + 10 = 35
    EXPECT_EQ(inventory.bestWeapon(false), hammer);
}

TEST_F(InventoryOrderingTest, bestArmourLooksOnlyAtTheShieldsDefence)
{
    EXPECT_EQ(inventory.bestArmour(), nullptr);
    auto first = shield(ArmourItemType::shieldC, 100);
    // Quality 140 does not help this shield. It ties with the first one of the same type, and the
    // tie goes to the piece acquired first.
    shield(ArmourItemType::shieldC, 140);
    EXPECT_EQ(inventory.bestArmour(), first);
    auto better = shield(ArmourItemType::shieldD, 100);
    EXPECT_EQ(inventory.bestArmour(), better);
}

TEST_F(InventoryOrderingTest, inPlaceSortsAreStable)
{
    // The strongest piece starts in the middle. The sort must bring it to the front and leave the
    // sword before the hammer, as they were.
    std::vector<std::shared_ptr<WeaponItem>> weapons{
        std::make_shared<WeaponItem>(WeaponItemType::sword, 1),
        std::make_shared<WeaponItem>(WeaponItemType::swordC, 1),
        std::make_shared<WeaponItem>(WeaponItemType::hammer, 1),
    };
    // Built before the sort, because the sort rearranges this very vector and the indexes would
    // then name other pieces.
    auto expected = std::vector{weapons[1], weapons[0], weapons[2]};
    sortWeaponsByAttackBonus(weapons);
    EXPECT_EQ(weapons, expected);

    std::vector<std::shared_ptr<EnchantmentItem>> rings;
    // The two rings of power 20 are separate objects, so comparing pointers reveals a swap that
    // comparing powers would hide.
    for (auto power : {20, 50, 20}) {
        rings.push_back(std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant3, 1));
        rings.back()->power = power;
    }
    auto expectedRings = std::vector{rings[1], rings[0], rings[2]};
    sortEnchantmentsByPower(rings);
    EXPECT_EQ(rings, expectedRings);
}

TEST_F(InventoryOrderingTest, anyBoatCountsAsARaft)
{
    EXPECT_FALSE(inventory.ownsRaft());
    // Only raft C is owned, so ownsRaft cannot be looking for the basic raft type alone.
    inventory.addItem(std::make_shared<TransportItem>(TransportItemType::raftC, 1), 1);
    EXPECT_TRUE(inventory.ownsRaft());
}

}
