/*
 * Checks the table of currencies and awards: each type has its own name, text and sort position,
 * while the prices are the same for all the rows tested. The second test decodes an item whose
 * stored type is unknown and expects the fallback answers, which need no valid type.
 */
#include "items/ItemClasses.hpp"
#include "items/SpecialItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

TEST(SpecialItem, currenciesAndAwardsAreNotForSale)
{
    using S = SpecialItemType;
    for (auto [type, name, description, sort] : std::vector<std::tuple<S, std::string, std::string, float>>{
             {S::achievement, "Achievement Crystals", "Gives you +3 maximum health per crystal", 2.0f},
             {S::clanSkill2, "Clan Gather Award", "Clan helps you gather by selecting only!", 4.0f},
             {S::coin, "Silver Coins", "Use at Coin Market to buy items", 1.0f},
             {S::eventTicket, "Golden Event Ticket", "Used for events & future items", 98.0f},
             {S::gem, "Golden Gems", "Use in the Shop to buy items", 0.0f},
         }) {
        SCOPED_TRACE(name);
        // The count of 250 shows that the amount held is kept as given and does not affect the
        // prices.
        SpecialItem special(type, 250);
        EXPECT_EQ(special.displayName(), name);
        EXPECT_EQ(special.itemDescription(), description);
        EXPECT_EQ(special.sortOrder(), sort);
        EXPECT_EQ(special.buyPrice(), 0);
        EXPECT_EQ(special.sellPrice(), 0);
        EXPECT_EQ(special.gemPrice(), 999);
        EXPECT_EQ(special.count(), 250);
    }
}

TEST(SpecialItem, aSpecialItemWithoutTypeSortsLast)
{
    // This test has no fixture, so it registers the item classes itself before decoding an archive
    // that refers to one by name.
    registerItemClasses();
    auto special = testsupport::decodeForged<SpecialItem>("tarnix.SpecialItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("ruby", SpecialItem::specialItemTypeKey);
    });
    ASSERT_TRUE(special);
    EXPECT_EQ(special->sortOrder(), 99.0f);
    EXPECT_EQ(special->buyPrice(), 0);
    EXPECT_EQ(special->sellPrice(), 0);
}

}
