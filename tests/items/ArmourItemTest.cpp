/*
 * Checks the values an armour item derives from its type. The first test builds four shields
 * through the constructor and compares each with a table row; the second decodes an archive whose
 * type string matches no shield and expects neutral values instead of a failed decode.
 */
#include "items/ArmourItem.hpp"
#include "items/ItemClasses.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

TEST(ArmourItem, eachShieldQuotesItsDefenceWithoutUnits)
{
    using A = ArmourItemType;
    // case, name, defence, buy, sell, gems, level, sort
    for (auto [type, name, defence, buy, sell, gems, level, sort] :
         std::vector<std::tuple<A, std::string, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                float>>{
             {A::shield, "Wooden Shield", 10, 20, 10, 50, 4, 5.0f},
             {A::shieldB, "Stone Shield", 25, 25, 12, 100, 6, 4.0f},
             {A::shieldD, "Golden Shield", 75, 75, 35, 200, 14, 2.0f},
             {A::shieldF, "Dragon Shield", 125, 150, 75, 600, 80, 0.0f},
         }) {
        // Every row runs through the same assertions, so the name is what tells a failing shield
        // from the others.
        SCOPED_TRACE(name);
        ArmourItem shield(type, 1);
        shield.quality = 150;                       // quality does not matter to shields
        EXPECT_EQ(shield.displayName(), name);
        EXPECT_EQ(shield.defenceValue(), defence);
        EXPECT_EQ(shield.itemDescription(), "Increases your base Defence by " + std::to_string(defence));
        EXPECT_EQ(shield.buyPrice(), buy);
        // Sell prices need their own column, as they are not a fixed share of the buy price: 20
        // gives 10, but 75 gives 35.
        EXPECT_EQ(shield.sellPrice(), sell);
        EXPECT_EQ(shield.gemPrice(), gems);
        EXPECT_EQ(shield.unlockLevel(), level);
        EXPECT_EQ(shield.sortOrder(), sort);
        EXPECT_EQ(shield.useCategory(), ItemUseCategory::combat);
        EXPECT_FALSE(shield.isStackable());
    }
}

TEST(ArmourItem, aShieldWithoutTypeGivesNoDefenceAndNoValue)
{
    registerItemClasses();
    auto shield = testsupport::decodeForged<ArmourItem>("tarnix.ArmourItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("shieldG", ArmourItem::armourItemTypeKey);
    });
    // Stops the test on a failed decode, since the lines below dereference the result.
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->defenceValue(), 0);
    EXPECT_EQ(shield->itemDescription(), "");
    EXPECT_EQ(shield->buyPrice(), 0);
    EXPECT_EQ(shield->sellPrice(), 0);
    EXPECT_EQ(shield->gemPrice(), 0);
    EXPECT_EQ(shield->unlockLevel(), 0);
}

}
