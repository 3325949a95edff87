// What every item kind shares: made from a type and a count, saved under its own class
// name and type key, and read back tolerantly from damaged saves.
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/ItemClasses.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "items/StoryItem.hpp"
#include "support/ForgedArchive.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// One kind, seen through its raw values so that all kinds fit in one table.
struct Kind {
    // Written to the archive as $class, the name by which decoding finds the class to build.
    std::string className;
    // The key under which the type's raw value is saved; it differs from kind to kind.
    std::string typeKey;
    // Not simply the first case of the type: utilities begin with battleSnacks but fall back to
    // map.
    std::string missingKeyType;                                         // raw value
    ItemFamily family;
    std::vector<std::string> rawValues;
    std::function<std::shared_ptr<Item>(const std::string&, std::int64_t)> make;
    std::function<std::optional<std::string>(const Item&)> storedType;  // raw value, if any
};

// Wraps one item class and its type enum in functions that speak only of Item and text, so that
// different kinds fit in one vector. Both template arguments are deduced from the arguments, above
// all from the address of the type accessor.
template <class Item_, class Type>
Kind kind(std::string className, std::string typeKey, Type missingKeyType, ItemFamily family,
          std::optional<Type> (Item_::*type)() const)
{
    // The last three members start empty and are filled in below.
    Kind result{std::move(className), std::move(typeKey), std::string(kit::rawValue(missingKeyType)), family, {}, {}, {}};
    // Read from the enum itself, so a new case joins every test here without a change to the
    // table.
    for (auto each : kit::allCases<Type>()) result.rawValues.emplace_back(kit::rawValue(each));
    result.make = [](const std::string& raw, std::int64_t count) -> std::shared_ptr<Item> {
        // The lookup result is dereferenced without a check, so the text must be one of this
        // kind's raw values.
        return std::make_shared<Item_>(*kit::fromRawValue<Type>(raw), count);
    };
    // The accessor is captured by value because the function is called long after this one has
    // returned.
    result.storedType = [type](const Item& item) -> std::optional<std::string> {
        // Casting to a reference throws if the item is of another class, so an item decoded as the
        // wrong kind fails the test instead of being misread.
        auto typed = (dynamic_cast<const Item_&>(item).*type)();
        if (!typed) return std::nullopt;
        return std::string(kit::rawValue(*typed));
    };
    return result;
}

// Written by hand, one row for each family: a new item class is covered here only once it has its
// own row.
std::vector<Kind> allKinds()
{
    return {
        kind("tarnix.WeaponItem", "weaponItemTypeKey", WeaponItemType::bow, ItemFamily::weapons,
             &WeaponItem::weaponItemType),
        kind("tarnix.ArmourItem", "armourItemTypeKey", ArmourItemType::shield, ItemFamily::armour,
             &ArmourItem::armourItemType),
        kind("tarnix.ClothingItem", "clothingItemTypeKey", ClothingItemType::boots, ItemFamily::clothing,
             &ClothingItem::clothingItemType),
        kind("tarnix.EnchantmentItem", "enchantmentItemTypeKey", EnchantmentItemType::enchant1,
             ItemFamily::enchantments, &EnchantmentItem::enchantmentItemType),
        kind("tarnix.FoodItem", "foodItemTypeKey", FoodItemType::berry, ItemFamily::food, &FoodItem::foodItemType),
        kind("tarnix.PotionItem", "potionItemTypeKey", PotionItemType::potion1, ItemFamily::potions,
             &PotionItem::potionItemType),
        kind("tarnix.ResourceItem", "resourceItemTypeKey", ResourceItemType::branch, ItemFamily::resources,
             &ResourceItem::resourceItemType),
        kind("tarnix.CommodityItem", "commodityItemTypeKey", CommodityItemType::commodity1,
             ItemFamily::commodities, &CommodityItem::commodityItemType),
        kind("tarnix.SpecialItem", "specialItemTypeKey", SpecialItemType::coin, ItemFamily::special,
             &SpecialItem::specialItemType),
        kind("tarnix.StoryItem", "storyItemTypeKey", StoryItemType::story1, ItemFamily::stories,
             &StoryItem::storyItemType),
        kind("tarnix.TameItem", "tameItemTypeKey", TameItemType::tame1, ItemFamily::tames, &TameItem::tameItemType),
        kind("tarnix.MagicItem", "magicItemTypeKey", MagicItemType::staminaBonus, ItemFamily::magic,
             &MagicItem::magicItemType),
        kind("tarnix.UtilityItem", "utilityItemTypeKey", UtilityItemType::map, ItemFamily::utilities,
             &UtilityItem::utilityItemType),
        kind("tarnix.TransportItem", "transportItemTypeKey", TransportItemType::raft, ItemFamily::transport,
             &TransportItem::transportItemType),
        kind("tarnix.MountItem", "mountItemTypeKey", MountItemType::landMount1, ItemFamily::mounts,
             &MountItem::mountItemType),
        kind("tarnix.HomeItem", "homeItemTypeKey", HomeItemType::homeBuild, ItemFamily::home,
             &HomeItem::homeItemType),
    };
}

class ItemKindsArchiveTest : public testsupport::GameTest {
protected:
    // The classes must be registered before a test decodes, because an archive names them only by
    // text.
    void SetUp() override
    {
        GameTest::SetUp();
        registerItemClasses();
        registerItemClasses();              // a second call changes nothing
    }
};

}

TEST_F(ItemKindsArchiveTest, rawValuesAreDistinctAcrossKinds)
{
    // A set drops repeats while the total counts them, so the two agree only if no raw value is
    // shared. That matters because the raw value becomes the item id, by which stacks are merged
    // and owned kinds hidden.
    std::set<std::string> seen;
    std::size_t total = 0;
    for (const auto& each : allKinds()) {
        total += each.rawValues.size();
        seen.insert(each.rawValues.begin(), each.rawValues.end());
    }
    EXPECT_EQ(seen.size(), total);
    // The 159 items the factory makes and the 3 tame types, which it no longer makes but which can
    // still be read from a save.
    EXPECT_EQ(total, 162u);
}

TEST_F(ItemKindsArchiveTest, everyTypeOfEveryKindComesBackAsItself)
{
    for (const auto& each : allKinds()) {
        for (const auto& raw : each.rawValues) {
            SCOPED_TRACE(raw);
            // A count of 3 and a quality of 120 differ from the 1 and 100 of a freshly made item,
            // so a value lost on the way cannot pass as a default.
            auto item = each.make(raw, 3);
            item->quality = 120;
            EXPECT_EQ(item->className(), each.className);
            EXPECT_EQ(item->family(), each.family);
            EXPECT_EQ(item->itemId, raw);
            EXPECT_EQ(item->count(), 3);
            EXPECT_NE(item->displayName(), Item::unknownItemName);
            // Asked for as a plain Item, so the right class can come only from the name stored in
            // the archive.
            auto decoded = testsupport::roundTrip<Item>(*item);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->className(), each.className);
            // Compares an optional with text, so a type that was lost fails here just as a wrong
            // one does.
            EXPECT_EQ(each.storedType(*decoded), raw);
            EXPECT_EQ(decoded->itemId, raw);
            EXPECT_EQ(decoded->count(), 3);
            EXPECT_EQ(decoded->quality, 120);
            // The unique id comes back from the save and is not drawn anew, so a piece stays the
            // same one after loading.
            EXPECT_EQ(decoded->uniqueItemId, item->uniqueItemId);
        }
    }
}

TEST_F(ItemKindsArchiveTest, aMissingTypeKeyReadsAsTheKindsDefaultAndKeepsTheStoredItemId)
{
    for (const auto& each : allKinds()) {
        SCOPED_TRACE(each.className);
        // A save with a count and an item id but nothing under the type key.
        auto decoded = testsupport::decodeForged<Item>(each.className, [](kit::KeyedArchiver& coder) {
            coder.encodeInteger(4, Item::itemCountKey);
            coder.encodeString("somethingElse", Item::itemIdKey);
        });
        ASSERT_TRUE(decoded);
        EXPECT_EQ(each.storedType(*decoded), each.missingKeyType);
        // Type and id may disagree after such a read: a resource becomes branch but keeps this id,
        // which is not replaced by the default type's.
        EXPECT_EQ(decoded->itemId, "somethingElse");
        EXPECT_EQ(decoded->count(), 4);

        // A type key that holds no text counts as missing.
        auto notText = testsupport::decodeForged<Item>(each.className, [&](kit::KeyedArchiver& coder) {
            // A number under the type key is treated like an absent key and gives the default,
            // whereas unknown text gives no type.
            coder.encodeInteger(2, each.typeKey);
        });
        ASSERT_TRUE(notText);
        EXPECT_EQ(each.storedType(*notText), each.missingKeyType);
    }
}

TEST_F(ItemKindsArchiveTest, anUnknownTypeReadsAsNoTypeAndIsNotWrittenBack)
{
    for (const auto& each : allKinds()) {
        SCOPED_TRACE(each.className);
        auto decoded = testsupport::decodeForged<Item>(each.className, [&](kit::KeyedArchiver& coder) {
            coder.encodeInteger(5, Item::itemCountKey);
            coder.encodeString("story29", Item::itemIdKey);
            // Looks like a story id, but no kind knows it, not even the stories, so the same text
            // serves for every row.
            coder.encodeString("story29", each.typeKey);
        });
        ASSERT_TRUE(decoded);
        // Must stay apart from the missing key: an unknown name leaves the type empty instead of
        // turning the item into the default one.
        EXPECT_EQ(each.storedType(*decoded), std::nullopt);
        EXPECT_EQ(decoded->count(), 5);
        EXPECT_EQ(decoded->itemId, "story29");
        // The family belongs to the class and not to the type, so it is still known here, while
        // the name is not.
        EXPECT_EQ(decoded->family(), each.family);
        EXPECT_EQ(decoded->displayName(), Item::unknownItemName);
        // Saved again without its type, it reads back with the missing-key default.
        auto again = testsupport::roundTrip<Item>(*decoded);
        ASSERT_TRUE(again);
        // The type changes over two reads. For a resource the first finds unknown text and has no
        // type, the save then leaves the key out, and the second read finds it missing and gives
        // branch.
        EXPECT_EQ(each.storedType(*again), each.missingKeyType);
    }
}

TEST_F(ItemKindsArchiveTest, ringsAndMagicItemsSavePowerAndChargesUnderTheirOwnKeys)
{
    // Saved games hold these bytes: the keys, their order and the values must not change.
    auto ring = std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant2, 1);
    // Power and charges get different numbers on each item, so a mix-up of the two keys would show
    // in the text.
    ring->power = 64;
    ring->charges = 3;
    auto rune = std::make_shared<MagicItem>(MagicItemType::staminaBonus, 2);
    rune->power = 7;
    rune->charges = 100;
    // The part that both kinds share. It sits between the item id and the kind's own keys, so the
    // fields of the base item are written before those of the subclass.
    const std::string base = R"("itemEquippedKey":false,"itemUniqueIdKey":"u","itemQualityKey":100,)";
    for (const auto& [item, text] : std::vector<std::pair<std::shared_ptr<Item>, std::string>>{
             {ring, R"({"$class":"tarnix.EnchantmentItem","$id":0,"itemCountKey":1,"itemIdKey":"enchant2",)" + base +
                        R"("enchantmentItemTypeKey":"enchant2","enchantmentPowerKey":64,"enchantmentChargesKey":3})"},
             {rune, R"({"$class":"tarnix.MagicItem","$id":0,"itemCountKey":2,"itemIdKey":"staminaBonus",)" + base +
                        R"("magicItemTypeKey":"staminaBonus","magicPowerKey":7,"magicChargesKey":100})"}}) {
        SCOPED_TRACE(item->className());
        // Each item is made with a unique id of its own. A fixed one is needed to compare the
        // whole text.
        item->uniqueItemId = "u";
        // Compares the raw bytes and not a decoded copy, because a round trip would still succeed
        // if a key were renamed on both sides or the order changed.
        auto bytes = kit::KeyedArchiver::archivedData(*item);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), text);
    }
}

}
