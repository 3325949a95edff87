/*
 * Pins down how a weapon's type and quality turn into its attack bonus, description, prices,
 * unlock level and place in the sort order. Most cases build a weapon straight from its type, and
 * the bonus and description cases set its quality through a small helper. The last case decodes a
 * forged archive instead, because a weapon whose type is unknown comes from saved data. Expected
 * values are written out as literals, so a change in the balance tables or the rounding shows up
 * here.
 */
#include "items/ItemClasses.hpp"
#include "items/WeaponItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace tarnix {
namespace {

// The constructor takes just a type and a count, so the quality is set afterwards on a single
// piece.
WeaponItem weaponOfQuality(WeaponItemType type, std::int64_t quality)
{
    WeaponItem weapon(type, 1);
    weapon.quality = quality;
    return weapon;
}

}

TEST(WeaponItem, attackBonusRoundsHalvesAwayFromZero)
{
    using W = WeaponItemType;
    // The plain sword, hammer, staff and bow rows all fit quality * 0.15 - 5. Sword at 150 gives
    // 17.5 and rounds to 18, while sword at 103 gives 10.45 and stays 10. Negative halves matter
    // too: staff at 30 gives -0.5, which must become -1 and not 0.
    for (auto [type, quality, bonus] : std::vector<std::tuple<W, std::int64_t, std::int64_t>>{
             {W::swordB, 100, 25},
             {W::swordB, 110, 28},      // 27.5
             {W::sword, 150, 18},       // 17.5
             {W::sword, 101, 10},
             {W::sword, 103, 10},
             {W::bowF, 120, 130},
             {W::sword, 0, -5},
             {W::hammer, 50, 3},        // 2.5
             {W::staff, 30, -1},        // -0.5
             {W::bow, 10, -4},          // -3.5
         }) {
        SCOPED_TRACE(std::string(kit::rawValue(type)) + " at " + std::to_string(quality));
        EXPECT_EQ(weaponOfQuality(type, quality).attackBonus(), bonus);
    }
}

// A damaged save can hold any quality; the bonus must not overflow on the way.
TEST(WeaponItem, attackBonusOfAnExtremeQualityKeepsItsSign)
{
    using Limits = std::numeric_limits<std::int64_t>;
    // A wrapped product would flip the sign. The bound of an eighth of the range also catches a
    // result that keeps its sign but collapses to a small number.
    EXPECT_GT(weaponOfQuality(WeaponItemType::swordF, Limits::max()).attackBonus(), Limits::max() / 8);
    EXPECT_LT(weaponOfQuality(WeaponItemType::swordF, Limits::min()).attackBonus(), Limits::min() / 8);
}

TEST(WeaponItem, descriptionQuotesTheBonusOfThePiece)
{
    // The text must quote the rounded bonus: 27.5 at quality 110 reads as 28.
    EXPECT_EQ(weaponOfQuality(WeaponItemType::swordB, 110).itemDescription(),
              "Increases your base Melee attack by 28 points");
    EXPECT_EQ(weaponOfQuality(WeaponItemType::bowC, 100).itemDescription(),
              "Increases your base Ranged attack by 50 points");
    EXPECT_EQ(weaponOfQuality(WeaponItemType::staffE, 100).itemDescription(),
              "Increases your base Melee attack by 100 points");
    EXPECT_EQ(weaponOfQuality(WeaponItemType::bow, 100).itemDescription(), "Allows hunting for Leather & Meat");
    // The plain bow's text names no number, so a higher quality must leave it unchanged.
    EXPECT_EQ(weaponOfQuality(WeaponItemType::bow, 180).itemDescription(), "Allows hunting for Leather & Meat");
}

TEST(WeaponItem, pricesNamesAndLevelsFollowTheTiers)
{
    using W = WeaponItemType;
    // case, name, buy, sell, gems, level
    for (auto [type, name, buy, sell, gems, level] :
         std::vector<std::tuple<W, std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t>>{
             {W::bow, "Wooden Bow", 5, 2, 50, 0},
             {W::hammerB, "Stone War Hammer", 175, 100, 100, 7},
             {W::bowD, "Golden Bow", 150, 75, 200, 17},
             {W::bowF, "Dragon Bow", 300, 250, 500, 70},
             {W::swordF, "Dragon Sword", 500, 350, 500, 90},
             {W::hammerF, "Dragon War Hammer", 400, 250, 500, 95},
             {W::staffF, "Dragon Staff", 500, 350, 500, 100},
         }) {
        SCOPED_TRACE(name);
        WeaponItem weapon(type, 1);
        EXPECT_EQ(weapon.displayName(), name);
        // The free function and the method must agree, since a name can be asked for with or
        // without a piece at hand.
        EXPECT_EQ(displayName(type), name);
        EXPECT_EQ(weapon.buyPrice(), buy);
        EXPECT_EQ(weapon.sellPrice(), sell);
        EXPECT_EQ(weapon.gemPrice(), gems);
        EXPECT_EQ(weapon.unlockLevel(), level);
        EXPECT_EQ(weapon.family(), ItemFamily::weapons);
        EXPECT_EQ(weapon.useCategory(), ItemUseCategory::combat);
        EXPECT_FALSE(weapon.isStackable());
    }
}

TEST(WeaponItem, highestTierSortsFirst)
{
    auto types = kit::allCases<WeaponItemType>();
    // Ascending order puts the smallest sortOrder first, so the best weapon needs the lowest
    // number. A stable sort leaves ties in declaration order, which keeps the outcome repeatable.
    std::stable_sort(types.begin(), types.end(), [](WeaponItemType left, WeaponItemType right) {
        return WeaponItem(left, 1).sortOrder() < WeaponItem(right, 1).sortOrder();
    });
    ASSERT_EQ(types.size(), 24u);
    EXPECT_EQ(std::vector<WeaponItemType>(types.begin(), types.begin() + 5),
              (std::vector<WeaponItemType>{WeaponItemType::staffF, WeaponItemType::hammerF, WeaponItemType::swordF,
                                           WeaponItemType::bowF, WeaponItemType::staffE}));
    EXPECT_EQ(types.back(), WeaponItemType::bow);
    // With 24 types the order runs from 0 for the best to 23 for the plain bow.
    EXPECT_EQ(WeaponItem(WeaponItemType::staffF, 1).sortOrder(), 0.0f);
    EXPECT_EQ(WeaponItem(WeaponItemType::bow, 1).sortOrder(), 23.0f);
}

TEST(WeaponItem, aWeaponWithoutTypeIsWorthNothingAndSortsLast)
{
    // Decoding finds the class by its archived name, so the classes are registered first.
    registerItemClasses();
    auto weapon = testsupport::decodeForged<WeaponItem>("tarnix.WeaponItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("swordZ", WeaponItem::weaponItemTypeKey);
    });
    ASSERT_TRUE(weapon);
    // An unknown raw value leaves the type empty, and each getter below needs its own answer for
    // that case.
    EXPECT_EQ(weapon->weaponItemType(), std::nullopt);
    EXPECT_EQ(weapon->unlockLevel(), 0);
    EXPECT_EQ(weapon->gemPrice(), 0);
    EXPECT_EQ(weapon->buyPrice(), 0);
    EXPECT_EQ(weapon->sellPrice(), 0);
    EXPECT_EQ(weapon->attackBonus(), 0);
    EXPECT_EQ(weapon->itemDescription(), "");
    EXPECT_EQ(weapon->sortOrder(), Item::sortOrderWithoutType);
}

}
