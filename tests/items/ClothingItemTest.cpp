/*
 * Checks that clothing covers two uses under one item class: boots serve travel and show no
 * stealth, while cloaks serve combat and quote their stealth in the description. Table rows drive
 * the constructor path, and a forged archive drives the decoding path for a piece whose type is
 * not recognised.
 */
#include "items/ClothingItem.hpp"
#include "items/ItemClasses.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tarnix {

TEST(ClothingItem, bootsHelpTravelAndCloaksQuoteTheirStealth)
{
    using C = ClothingItemType;
    using U = ItemUseCategory;
    // case, name, stealth, use, description, buy, sell, gems, level, sort
    for (auto [type, name, stealth, use, description, buy, sell, gems, level, sort] :
         std::vector<std::tuple<C, std::string, std::int64_t, U, std::string, std::int64_t, std::int64_t, std::int64_t,
                                std::int64_t, float>>{
             {C::boots, "Wooden Boots", 0, U::travel, "Allow you to travel to new locations", 5, 2, 5, 2, 7.0f},
             {C::cloak, "Wooden Cloak", 10, U::combat, "Increases your base Stealth by 10", 30, 15, 50, 3, 6.0f},
             {C::bootsB, "Stone Boots", 0, U::travel, "Travel uses less stamina", 10, 5, 75, 3, 5.0f},
             {C::cloakD, "Golden Cloak", 75, U::combat, "Increases your base Stealth by 75", 60, 30, 200, 16, 2.0f},
             {C::cloakF, "Dragon Cloak", 125, U::combat, "Increases your base Stealth by 125", 100, 50, 600, 75, 0.0f},
         }) {
        SCOPED_TRACE(name);
        ClothingItem piece(type, 1);
        // The name comes from the type alone, as the constructor is given only the type and a
        // count of 1.
        EXPECT_EQ(piece.displayName(), name);
        EXPECT_EQ(piece.stealthValue(), stealth);
        EXPECT_EQ(piece.useCategory(), use);
        EXPECT_EQ(piece.itemDescription(), description);
        EXPECT_EQ(piece.buyPrice(), buy);
        // In these rows the sell price is half the buy price rounded down, so the Wooden Boots
        // bought for 5 sell for 2.
        EXPECT_EQ(piece.sellPrice(), sell);
        EXPECT_EQ(piece.gemPrice(), gems);
        EXPECT_EQ(piece.unlockLevel(), level);
        EXPECT_EQ(piece.sortOrder(), sort);
        EXPECT_FALSE(piece.isStackable());
    }
}

TEST(ClothingItem, clothingWithoutTypeHasNoStealthAndNoValue)
{
    registerItemClasses();
    auto piece = testsupport::decodeForged<ClothingItem>("tarnix.ClothingItem", [](kit::KeyedArchiver& coder) {
        // "hat" names no clothing type. Decoding must still yield an object, with stealth, prices
        // and unlock level all falling back to 0.
        coder.encodeString("hat", ClothingItem::clothingItemTypeKey);
    });
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->stealthValue(), 0);
    EXPECT_EQ(piece->buyPrice(), 0);
    EXPECT_EQ(piece->sellPrice(), 0);
    EXPECT_EQ(piece->gemPrice(), 0);
    EXPECT_EQ(piece->unlockLevel(), 0);
}

}
