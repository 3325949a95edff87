/*
 * Exercises the fields and answers that items share, their saved form, and the two enumerations
 * that sort them. The price tests go through a small local Item subclass that overrides little, so
 * the inherited answers show through; the others use real kinds. Save tests either send an object
 * through the archive and back or decode a hand-written archive that holds just the keys a test
 * names. Decoding needs the classes registered first, which the fixture does before each ItemTest
 * case.
 */
#include "combat/CombatClasses.hpp"
#include "combat/LastEnemy.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/Item.hpp"
#include "items/ItemClasses.hpp"
#include "ItemsFixture.hpp"
#include "items/ResourceItem.hpp"
#include "items/WeaponItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// A kind that keeps every base answer, and one that only sets its buy price.
class PlainItem final : public Item {
public:
    // The default is odd on purpose of the halving check: 99999 / 2 gives 49999 only when the
    // remainder is dropped.
    explicit PlainItem(std::int64_t price = 99999)
        : price(price)
    {
    }
    std::int64_t buyPrice() const override { return price; }
    std::string className() const override { return "tarnix.PlainItem"; }

private:
    std::int64_t price;
};

class ItemTest : public ItemsFixture {};

}

TEST_F(ItemTest, aNewPieceHasTheBaseFieldsAndItsOwnIdentity)
{
    ResourceItem first(ResourceItemType::wood, 1);
    ResourceItem second(ResourceItemType::wood, 1);
    EXPECT_EQ(first.count(), 1);
    EXPECT_EQ(first.quality, 100);
    EXPECT_FALSE(first.isEquipped);
    EXPECT_FALSE(first.isLocked);
    EXPECT_EQ(first.uniqueItemId.size(), 36u);
    // itemId names the kind, so both pieces of wood share it, while uniqueItemId tells one object
    // from another.
    EXPECT_EQ(first.itemId, second.itemId);
    EXPECT_NE(first.uniqueItemId, second.uniqueItemId);
}

TEST_F(ItemTest, baseAnswersAndSellingAtHalfTheKindsOwnBuyPrice)
{
    PlainItem plain;
    plain.itemId = "anything";
    EXPECT_EQ(plain.buyPrice(), 99999);
    // The selling price follows the overridden buyPrice() and rounds down, so 1000 gives 500 and 7
    // gives 3.
    EXPECT_EQ(plain.sellPrice(), 49999);
    EXPECT_EQ(plain.gemPrice(), 999);
    EXPECT_EQ(plain.itemDescription(), "");
    EXPECT_EQ(plain.displayName(), "");
    EXPECT_EQ(plain.family(), ItemFamily::special);
    EXPECT_TRUE(plain.isStackable());
    EXPECT_EQ(plain.imageName(), "anything");
    EXPECT_EQ(plain.useCategory(), ItemUseCategory::general);
    EXPECT_EQ(plain.sortOrder(), 0.0f);
    EXPECT_EQ(plain.unlockLevel(), 0);
    EXPECT_EQ(PlainItem(1000).sellPrice(), 500);
    EXPECT_EQ(PlainItem(7).sellPrice(), 3);
}

TEST_F(ItemTest, equipmentIsPicturedByItsItemId)
{
    std::vector<std::shared_ptr<Item>> items{
        std::make_shared<WeaponItem>(WeaponItemType::hammerC, 1),
        std::make_shared<ArmourItem>(ArmourItemType::shieldE, 1),
        std::make_shared<ClothingItem>(ClothingItemType::bootsB, 1),
        std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant3, 1),
    };
    for (const auto& item : items) EXPECT_EQ(item->imageName(), item->itemId);
}

TEST_F(ItemTest, missingBaseKeysReadAsTheirDefaults)
{
    // The writer stores no keys at all, yet decoding still yields an item. Its count falls back to
    // 0, not 1, while quality falls back to 100 and a new identity is made.
    auto empty = testsupport::decodeForged<Item>("tarnix.ResourceItem", [](kit::KeyedArchiver&) {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->itemId, "");
    EXPECT_FALSE(empty->isEquipped);
    EXPECT_EQ(empty->quality, 100);
    EXPECT_EQ(empty->uniqueItemId.size(), 36u);

    // A stored quality of 0 is kept as 0, so an absent key and a zero are told apart. Both
    // archives hold the same content, so differing ids can only come from decoding.
    auto noIdentity = [](kit::KeyedArchiver& coder) { coder.encodeInteger(0, Item::itemQualityKey); };
    auto first = testsupport::decodeForged<Item>("tarnix.ResourceItem", noIdentity);
    auto second = testsupport::decodeForged<Item>("tarnix.ResourceItem", noIdentity);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->quality, 0);
    EXPECT_NE(first->uniqueItemId, second->uniqueItemId);
}

TEST_F(ItemTest, lockIsNotSavedButTheRestOfThePieceIs)
{
    WeaponItem sword(WeaponItemType::sword, 2);
    sword.isLocked = true;
    sword.isEquipped = true;
    sword.quality = 137;
    auto decoded = testsupport::roundTrip<WeaponItem>(sword);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->isLocked);
    EXPECT_TRUE(decoded->isEquipped);
    EXPECT_EQ(decoded->quality, 137);
    EXPECT_EQ(decoded->count(), 2);
    EXPECT_EQ(decoded->uniqueItemId, sword.uniqueItemId);
}

TEST_F(ItemTest, aForeignOrUnknownClassIsNoItem)
{
    // LastEnemy's class is registered first, so that it is refused for not being an Item and not
    // for being unknown.
    registerCombatClasses();
    EXPECT_FALSE(testsupport::roundTrip<Item>(LastEnemy()));
    // PlainItem derives from Item but is never registered, so a valid itemId in the archive does
    // not help it.
    EXPECT_FALSE(testsupport::decodeForged<Item>("tarnix.PlainItem", [](kit::KeyedArchiver& coder) {
        coder.encodeString("wood", Item::itemIdKey);
    }));
}

TEST(ItemFamily, madeOnlyFromItsOwnRawValues)
{
    auto families = kit::allCases<ItemFamily>();
    ASSERT_EQ(families.size(), 16u);
    EXPECT_EQ(families.front(), ItemFamily::special);
    EXPECT_EQ(families.back(), ItemFamily::commodities);
    for (auto family : families) EXPECT_EQ(kit::fromRawValue<ItemFamily>(kit::rawValue(family)), family);
    // Matching is exact: a singular, a capital letter or a trailing space is enough to get no
    // family.
    for (const char* text : {"weapon", "Weapons", "", "potion", "stories "}) {
        EXPECT_EQ(kit::fromRawValue<ItemFamily>(text), std::nullopt) << text;
    }
}

TEST(ItemUseCategory, rawValuesAreTheSectionTitles)
{
    std::vector<std::string> titles;
    for (auto category : kit::allCases<ItemUseCategory>()) titles.emplace_back(kit::rawValue(category));
    // Comparing whole vectors fixes the order of the sections as well as their spelling.
    EXPECT_EQ(titles, (std::vector<std::string>{"General", "Gathering", "Combat", "Travel", "Trading"}));
    EXPECT_EQ(kit::fromRawValue<ItemUseCategory>("combat"), std::nullopt);
}

}
