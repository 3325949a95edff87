// Magic items, utilities, boats, mounts and home rooms: their tables, the texts built from
// numbers, stacking, and what damaged saves read as.
#include "items/HomeItem.hpp"
#include "items/ItemClasses.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "support/ForgedArchive.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

// Samples rows of the magic item table, including a bed and an enchantment that need no level.
// Selling is not simply half the buying price: the enchantment costs 1 and sells for 1, where half
// rounded down would be 0.
TEST(MagicItem, tableRowsAndStacking)
{
    using M = MagicItemType;
    using U = ItemUseCategory;
    for (auto [type, name, buy, sell, gem, level, use] :
         std::vector<std::tuple<M, std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t, U>>{
             {M::bed, "Magical Bed", 2000, 1000, 999, 0, U::general},
             {M::enchantment1, "Sword Enchant", 1, 1, 999, 0, U::combat},
             {M::coolSource, "Eternal Icicle", 300, 150, 250, 12, U::travel},
             {M::gatherX, "The Magic Letter X", 30, 15, 275, 12, U::gathering},
             {M::portablePortal, "Mobile Portal", 1000, 500, 650, 30, U::travel},
             {M::staminaBonusB, "Stone Rune", 150, 75, 375, 8, U::general},
         }) {
        SCOPED_TRACE(name);
        MagicItem magic(type, 1);
        EXPECT_EQ(magic.displayName(), name);
        // The free function and the item's own method must give the same name, so callers holding
        // just the type can show it too.
        EXPECT_EQ(displayName(type), name);
        EXPECT_EQ(magic.buyPrice(), buy);
        EXPECT_EQ(magic.sellPrice(), sell);
        EXPECT_EQ(magic.gemPrice(), gem);
        EXPECT_EQ(magic.unlockLevel(), level);
        EXPECT_EQ(magic.useCategory(), use);
        // Of the types listed, the sword enchantment is the one that does not stack.
        EXPECT_EQ(magic.isStackable(), type != M::enchantment1);
        EXPECT_EQ(magic.sortOrder(), 0.0f);
    }
    EXPECT_EQ(MagicItem(M::portablePortal, 1).imageName(), "portablePortal");
    EXPECT_EQ(MagicItem(M::gatherLine, 1).itemDescription(), "Automatically gather, nearby matching items");
}

// Selling brings half the buying price, rounded down: the map costs 3 and sells for 1, and the
// resource tracker costs 7 and sells for 3.
TEST(UtilityItem, tableRowsAndHalfPriceSelling)
{
    using T = UtilityItemType;
    using U = ItemUseCategory;
    for (auto [type, name, buy, sell, gem, level, use] :
         std::vector<std::tuple<T, std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t, U>>{
             {T::battleSnacks, "Battle Snacks", 1000, 500, 250, 35, U::combat},
             {T::gatheringCart, "Gathering cart", 1000, 500, 150, 0, U::gathering},
             {T::map, "Map", 3, 1, 25, 0, U::travel},
             {T::pickaxeB, "Advanced Pickaxe", 10, 5, 175, 4, U::gathering},
             {T::trackingPad, "Resource tracker", 7, 3, 90, 0, U::general},
             {T::waterFlask, "Water bottle", 1000, 500, 185, 21, U::general},
         }) {
        SCOPED_TRACE(name);
        UtilityItem utility(type, 1);
        EXPECT_EQ(utility.displayName(), name);
        EXPECT_EQ(utility.buyPrice(), buy);
        EXPECT_EQ(utility.sellPrice(), sell);
        EXPECT_EQ(utility.gemPrice(), gem);
        EXPECT_EQ(utility.unlockLevel(), level);
        EXPECT_EQ(utility.useCategory(), use);
        EXPECT_TRUE(utility.isStackable());
    }
    EXPECT_EQ(UtilityItem(T::mirror, 1).itemDescription(),
              "Unlocks full explanations of each item in the 'Vazuzaravr Stats' page");
}

TEST(TravelItems, descriptionsQuoteTheSquaresMovedAtOnce)
{
    // Boats and mounts share one loop through base pointers, so the calls below must reach each
    // class's own answers. The plain raft has a fixed sentence without a number; the others insert
    // their distance and say Sea or Land according to their class.
    for (auto [item, description] : std::vector<std::tuple<std::shared_ptr<Item>, std::string>>{
             {std::make_shared<TransportItem>(TransportItemType::raft, 1), "Used for crossing the oceans"},
             {std::make_shared<TransportItem>(TransportItemType::raftB, 1), "Travel 5 squares by Sea at once"},
             {std::make_shared<TransportItem>(TransportItemType::raftC, 1), "Travel 7 squares by Sea at once"},
             {std::make_shared<MountItem>(MountItemType::landMount1, 1), "Travel 3 squares by Land at once"},
             {std::make_shared<MountItem>(MountItemType::landMount4, 1), "Travel 9 squares by Land at once"},
             {std::make_shared<MountItem>(MountItemType::dragonMount, 1), "Travel 50 squares by Land at once"},
         }) {
        SCOPED_TRACE(item->itemId);
        EXPECT_EQ(item->itemDescription(), description);
        EXPECT_EQ(item->useCategory(), ItemUseCategory::travel);
        EXPECT_EQ(item->unlockLevel(), 0);
        EXPECT_TRUE(item->isStackable());
    }
}

// Resale prices of mounts are separate figures and cannot be worked out from the buying price: the
// emu brings 300 although half of 750 is 375. The ship does follow the half rule, 10000 to 5000.
TEST(TravelItems, pricesIncludingTheDragonsFullResale)
{
    MountItem emu(MountItemType::landMount4, 1);
    EXPECT_EQ(emu.displayName(), "Emu");
    EXPECT_EQ(emu.sellPrice(), 300);       // not half of 750
    MountItem dragon(MountItemType::dragonMount, 1);
    EXPECT_EQ(dragon.buyPrice(), 10000);
    EXPECT_EQ(dragon.sellPrice(), 10000);
    EXPECT_EQ(dragon.gemPrice(), 1195);
    TransportItem ship(TransportItemType::raftC, 1);
    EXPECT_EQ(ship.displayName(), "Metal Ship");
    EXPECT_EQ(ship.buyPrice(), 10000);
    EXPECT_EQ(ship.sellPrice(), 5000);
    EXPECT_EQ(ship.gemPrice(), 300);
}

TEST(HomeItem, roomsAreNeverBoughtWithCoinsNorSold)
{
    using H = HomeItemType;
    for (auto [type, name, gem, level] : std::vector<std::tuple<H, std::string, std::int64_t, std::int64_t>>{
             {H::homeBuild, "Magical Home", 10, 0},
             {H::homeWorship, "Prayer Room", 300, 60},
             {H::homeEnchanting, "Enchanting Room", 325, 65},
             {H::homeActiveQuests, "Active Quest Room", 200, 35},
         }) {
        SCOPED_TRACE(name);
        HomeItem room(type, 1);
        EXPECT_EQ(room.displayName(), name);
        EXPECT_EQ(room.gemPrice(), gem);
        EXPECT_EQ(room.unlockLevel(), level);
    }
    // Runs over all room types rather than the sample above, because these three answers do not
    // depend on the type. A new room is therefore covered without adding a row.
    for (auto type : kit::allCases<H>()) {
        HomeItem room(type, 1);
        EXPECT_EQ(room.buyPrice(), 999999999);
        EXPECT_EQ(room.sellPrice(), 0);
        EXPECT_EQ(room.useCategory(), ItemUseCategory::general);
    }
    EXPECT_EQ(HomeItem(H::homeEnchanting, 1).itemDescription(), "These rooms allows Enchant Recharging for a fee.");
}

// Prepares the tests that create or decode items. The base class is set up first, then the item
// classes are registered, so that archives can refer to them by name.
class MagicItemArchive : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerItemClasses();
    }
};

TEST_F(MagicItemArchive, powerIsDrawnOnceAndSavedWithTheCharges)
{
    std::set<std::int64_t> powers;
    // Many draws are needed for both ends of the range to turn up. If all 100 values are equally
    // likely, a given one is missed by 1000 draws with a chance of 0.99 to the power 1000, about
    // 0.00004. Charges are not drawn and start at 100 each time.
    for (int draw = 0; draw < 1000; ++draw) {
        MagicItem rune(MagicItemType::staminaBonus, 1);
        ASSERT_GE(rune.power, 1);
        ASSERT_LE(rune.power, 100);
        EXPECT_EQ(rune.charges, 100);
        powers.insert(rune.power);
    }
    EXPECT_TRUE(powers.count(1) && powers.count(100));

    MagicItem bed(MagicItemType::bed, 2);
    // A new item starts with 100 charges, so 12 can come back only if it was really stored. The
    // power is likewise set by hand, so that a value drawn during decoding would almost surely
    // differ from it.
    bed.power = 37;
    bed.charges = 12;
    auto decoded = testsupport::roundTrip<MagicItem>(bed);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->power, 37);
    EXPECT_EQ(decoded->charges, 12);
}

TEST_F(MagicItemArchive, missingPowerAndChargesReadAsZero)
{
    // Only the type is stored. Power and charges then read as 0, not as the drawn value from 1 to
    // 100 and the full 100 charges that a new item gets, so loading does not refill or reroll an
    // item.
    auto decoded = testsupport::decodeForged<MagicItem>("tarnix.MagicItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("heatSource", MagicItem::magicItemTypeKey);
    });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->magicItemType(), MagicItemType::heatSource);
    EXPECT_EQ(decoded->power, 0);
    EXPECT_EQ(decoded->charges, 0);
}

TEST_F(MagicItemArchive, itemsOfUnknownTypeAnswerFromTheFallbacks)
{
    // Builds an item of the named class whose stored type matches no known one. The class name and
    // the type key must belong together, since each class looks for its type under its own key.
    // The result is a base pointer, so the checks below use what every item can answer.
    auto forged = [](const std::string& className, const std::string& typeKey) {
        return testsupport::decodeForged<Item>(className, [&](kit::KeyedArchiver& coder) {
            coder.encodeString("lostType", typeKey);
        });
    };
    auto magic = forged("tarnix.MagicItem", MagicItem::magicItemTypeKey);
    ASSERT_TRUE(magic);
    // An untyped magic item has the same gem price, 999, as the bed and the sword enchantment, and
    // it stacks, because not stacking is tied to a known type.
    EXPECT_EQ(magic->gemPrice(), 999);
    EXPECT_EQ(magic->unlockLevel(), 0);
    EXPECT_TRUE(magic->isStackable());

    auto utility = forged("tarnix.UtilityItem", UtilityItem::utilityItemTypeKey);
    ASSERT_TRUE(utility);
    EXPECT_EQ(utility->buyPrice(), 0);
    EXPECT_EQ(utility->sellPrice(), 0);
    // The fallback differs by class: an untyped utility costs 0 gems, where an untyped magic item
    // costs 999.
    EXPECT_EQ(utility->gemPrice(), 0);
    EXPECT_EQ(utility->useCategory(), ItemUseCategory::general);

    auto boat = forged("tarnix.TransportItem", TransportItem::transportItemTypeKey);
    ASSERT_TRUE(boat);
    // One sum covers all three prices, each of which falls back to 0.
    EXPECT_EQ(boat->buyPrice() + boat->sellPrice() + boat->gemPrice(), 0);

    auto room = forged("tarnix.HomeItem", HomeItem::homeItemTypeKey);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->itemDescription(), "");
    EXPECT_EQ(room->gemPrice(), 0);
    // The coin price is the same for every room and does not look at the type, so it holds even
    // here, while the gem price and the text fall back to 0 and an empty string.
    EXPECT_EQ(room->buyPrice(), 999999999);
}

}
