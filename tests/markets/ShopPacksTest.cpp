// The gem shop's catalogue: which packs each section lists and in what order, what each pack
// holds, and that every build makes new packs with new items.
#include "markets/ShopPacks.hpp"

#include "items/EnchantmentItem.hpp"
#include "items/Item.hpp"
#include "kit/Random.hpp"
#include "markets/MarketsFixture.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace tarnix {
namespace {

using ::testing::ElementsAre;

// Builds the catalogue from freshly set up rows and compares the packs of each section with fixed
// titles, prices and contents. ShopContents holds the sections and their rows, and ShopPacks turns
// those rows into packs in the same order, which is why the tests can pick packs by index. The
// rows have to be filled before packs are asked for. Ring powers come from the random source, so
// the test that checks them scripts its draws first.
class ShopPacksTest : public MarketsFixture {
protected:
    // New ShopContents have no rows, so setUpRows() has to run before ShopPacks is given the
    // contents.
    static ShopPacks packs()
    {
        ShopContents contents;
        contents.setUpRows();
        return ShopPacks(contents);
    }
    // Gives each item as id=count in pack order, so one comparison covers kinds, amounts and
    // sequence.
    static std::vector<std::string> ids(const ShopPackDetail& pack)
    {
        std::vector<std::string> found;
        for (const auto& item : pack.packContents) found.push_back(item->itemId + "=" + std::to_string(item->count()));
        return found;
    }
};

}

TEST_F(ShopPacksTest, newContentsHaveEverySectionAndNoRowsUntilSetUp)
{
    ShopContents contents;
    EXPECT_THAT(contents.sections, ElementsAre(ShopSection::generalPacks, ShopSection::travelPacks,
                                               ShopSection::combatPacks, ShopSection::gatheringPacks));
    EXPECT_TRUE(contents.generalPackRows.empty() && contents.combatPackRows.empty());
    contents.setUpRows();
    contents.setUpRows();     // refilled, not appended
    EXPECT_THAT(contents.generalPackRows, ElementsAre(GeneralPackRow::coinPack, GeneralPackRow::tradersPack,
                                                      GeneralPackRow::potionsPack, GeneralPackRow::enchantmentPack));
    using C = CombatPackRow;
    EXPECT_THAT(contents.combatPackRows,
                ElementsAre(C::healthPack, C::healthPackB, C::battleToolsWood, C::battleToolsStone, C::battleToolsMetal,
                            C::clanFightPack, C::battleToolsGold, C::battleToolsObsidian, C::battleToolsDragon));
    // healthPackB is second among the combat rows, hence 1. A row that is not found gives 0 as
    // well, as the empty list shows, so 0 alone does not prove that a row is listed.
    EXPECT_EQ(ShopContents::rowOf(contents.combatPackRows, C::healthPackB), 1);
    EXPECT_EQ(ShopContents::rowOf(contents.gatheringPackRows, GatheringPackRow::basicResourcesPack), 0);
    EXPECT_EQ(ShopContents::rowOf(std::vector<C>{}, C::healthPackB), 0);
}

TEST_F(ShopPacksTest, packsFollowTheRowsWithTheirTextsPricesAndContents)
{
    const auto shop = packs();
    const auto general = shop.generalPacks();
    // The size has to be asserted before the indexing below, since reading past the end of a
    // vector is undefined.
    ASSERT_EQ(general.size(), 4u);
    EXPECT_EQ(general[0].packTitle, "Silver Coins pack");
    EXPECT_EQ(general[0].packPriceInGems, 3);
    EXPECT_TRUE(general[0].isPackCellSmall);
    EXPECT_THAT(ids(general[0]), ElementsAre("coin=500"));
    EXPECT_THAT(ids(general[1]),
                ElementsAre("commodity1=90", "commodity2=90", "commodity3=90", "commodity4=90", "commodity5=90"));

    const auto travel = shop.travelPacks();
    ASSERT_EQ(travel.size(), 2u);
    EXPECT_EQ(travel[0].packTitle, "Clan Travel Award pack");
    EXPECT_EQ(travel[0].packDescription, "Clan helps you travel far quicker!");
    EXPECT_EQ(travel[1].packTitle, "Dragon pack");
    EXPECT_EQ(travel[1].packDescription, "Fly 50 squares per move over Land or Sea");

    const auto combat = shop.combatPacks();
    ASSERT_EQ(combat.size(), 9u);
    EXPECT_EQ(combat[1].packTitle, "Food health pack (advanced)");
    EXPECT_EQ(combat[5].packTitle, "Clan Fight Award pack");
    EXPECT_EQ(combat[5].packPriceInGems, 395);
    EXPECT_EQ(combat[8].packPriceInGems, 2395);

    const auto gathering = shop.gatheringPacks();
    EXPECT_THAT(ids(gathering[0]), ElementsAre("branch=100", "stone=100", "wood=100", "flint=100", "hide=100"));
    EXPECT_THAT(ids(gathering[2]), ElementsAre("dragonRemains1=8", "dragonRemains2=8", "dragonRemains3=8"));

    // Each pack names only the row it came from, and stays in the general section.
    for (const auto& list : {general, travel, combat, gathering}) {
        for (const auto& pack : list) {
            SCOPED_TRACE(pack.packTitle);
            EXPECT_EQ(pack.section, ShopSection::generalPacks);
            // Each has_value() adds 0 or 1, so a sum of 1 means that exactly one of the four row
            // fields is set.
            EXPECT_EQ(pack.generalPackRow.has_value() + pack.gatheringPackRow.has_value() +
                          pack.travelPackRow.has_value() + pack.combatPackRow.has_value(),
                      1);
        }
    }
}

TEST_F(ShopPacksTest, theWoodenToolsHaveNoBowAndEveryOtherSetHasOne)
{
    const auto combat = packs().combatPacks();
    for (const auto& pack : combat) {
        // Combat packs that are not tool sets are passed over by title, so the item counts below
        // apply to the tools alone.
        if (pack.packTitle.find("Battle tools") == std::string::npos) continue;
        SCOPED_TRACE(pack.packTitle);
        const auto found = ids(pack);
        // Finding "bow" at position 0 is a prefix test: a bow of any material counts, and an id
        // with "bow" further in does not.
        const bool hasBow = std::any_of(found.begin(), found.end(), [](const auto& id) { return id.rfind("bow", 0) == 0; });
        const bool wooden = pack.combatPackRow == CombatPackRow::battleToolsWood;
        EXPECT_EQ(found.size(), wooden ? 5u : 6u);
        EXPECT_EQ(hasBow, !wooden);
    }
}

TEST_F(ShopPacksTest, eachBuildDrawsItsOwnRingsAndMakesNewItems)
{
    // Each ring draws a power when made, then the pack draws the one it keeps.
    kit::Random::script({5, 0, 5, 30, 5, 15, 5, 1, 5, 2, 5, 3});
    const auto shop = packs();
    // Index 3 is the enchantment pack, fourth in the row order. Each call builds three rings with
    // two draws apiece, so the two calls together use up the twelve scripted values.
    const auto first = shop.generalPacks()[3];
    const auto second = shop.generalPacks()[3];
    std::vector<std::int64_t> powers;
    for (const auto* pack : {&first, &second}) {
        for (const auto& item : pack->packContents) {
            powers.push_back(std::dynamic_pointer_cast<EnchantmentItem>(item)->power);
        }
    }
    // The kept draw is added to 70: 0, 30 and 15 give 70, 100 and 85, then 1, 2 and 3 give 71, 72
    // and 73. The 5 before each of them is the draw the pack replaces.
    EXPECT_THAT(powers, ElementsAre(70, 100, 85, 71, 72, 73));
    // This compares pointers, not values. Both packs are still held here, so a new item cannot
    // have reused the address of an old one.
    EXPECT_NE(first.packContents[0], second.packContents[0]);
}

}
