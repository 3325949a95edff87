// Resources and commodities: goods whose sell prices are a table of their own.
#include "items/CommodityItem.hpp"
#include "items/ItemClasses.hpp"
#include "items/ResourceItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

// Most sell prices here are half the buy price rounded down: Frozen Ash bought at 15 sells at 7.
// Leather breaks that, since half of 3 would give 1 and it sells at 2, and Lake Pearls sell for
// the full 3, so a formula cannot stand in for the table.
TEST(ResourceItem, namesAndPricesIncludingTheIrregularOnes)
{
    using R = ResourceItemType;
    for (auto [type, name, buy, sell] : std::vector<std::tuple<R, std::string, std::int64_t, std::int64_t>>{
             {R::branch, "Branches", 2, 1},
             {R::eliteBlood, "Elite Blood", 1000, 500},
             {R::eye, "Eyes of Argus", 40, 20},
             {R::frozenAsh, "Frozen Ash", 15, 7},
             {R::hide, "Leather", 3, 2},
             {R::pearl, "Lake Pearls", 3, 3},
             {R::wood, "Wood", 2, 1},
         }) {
        SCOPED_TRACE(name);
        ResourceItem resource(type, 1);
        EXPECT_EQ(resource.displayName(), name);
        EXPECT_EQ(resource.buyPrice(), buy);
        EXPECT_EQ(resource.sellPrice(), sell);
        EXPECT_EQ(resource.itemDescription(), "Used for trading & creating items");
        EXPECT_EQ(resource.useCategory(), ItemUseCategory::general);
    }
    auto types = kit::allCases<ResourceItemType>();
    ASSERT_EQ(types.size(), 18u);
    // Pins positions as well as the count: a case inserted or sorted in ahead of pearl would shift
    // both lines.
    EXPECT_EQ(types[14], R::pearl);
    EXPECT_EQ(types[15], R::desertAsh);
}

TEST(ResourceItem, aResourceWithoutTypeReportsAnError)
{
    registerItemClasses();
    auto resource = testsupport::decodeForged<ResourceItem>("tarnix.ResourceItem", [](kit::KeyedArchiver& coder) {
        // The key is present and holds text, but no resource type has this raw value, so the item
        // decodes with no type instead of falling back to a default one.
        coder.encodeString("gold", ResourceItem::resourceItemTypeKey);
    });
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->itemDescription(), "KJD Error 100");
    // Without a type both prices are 1, not 0.
    EXPECT_EQ(resource->buyPrice(), 1);
    EXPECT_EQ(resource->sellPrice(), 1);
}

TEST(CommodityItem, tradeGoodsWithTheirOwnPrices)
{
    using C = CommodityItemType;
    // The dearer goods lose a flat 5 on resale, as 250 gives 245, while Feathers lose only 1 of
    // their 3.
    for (auto [type, name, buy, sell] : std::vector<std::tuple<C, std::string, std::int64_t, std::int64_t>>{
             {C::commodity1, "Feathers", 3, 2},
             {C::commodity6, "Demon Horns", 250, 245},
             {C::commodity9, "Lava crust", 950, 945},
             {C::commodity10, "Music Pipes", 1000, 995},
         }) {
        SCOPED_TRACE(name);
        CommodityItem goods(type, 1);
        EXPECT_EQ(goods.displayName(), name);
        EXPECT_EQ(goods.buyPrice(), buy);
        EXPECT_EQ(goods.sellPrice(), sell);
        EXPECT_EQ(goods.itemDescription(), "Used for generating Silver Coins. Buy low, sell high");
        EXPECT_EQ(goods.useCategory(), ItemUseCategory::trading);
        // The gem price is the same for each of these goods, whether it costs 3 or 1000.
        EXPECT_EQ(goods.gemPrice(), 999);
    }
}

}
