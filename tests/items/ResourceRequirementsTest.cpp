// What a craftable piece costs in resources: the rows, the kinds that cost nothing, and
// entries that belong to the caller alone.
#include "items/ArmourItem.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/HomeItem.hpp"
#include "items/ItemFacade.hpp"
#include "items/ItemsFixture.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/ResourceRequirements.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Log.hpp"
#include "items/StoryItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarnix {
namespace {

using Needs = std::vector<std::pair<std::string, std::int64_t>>;

// Flattens the required entries into pairs of id and count, keeping their order, so that one
// comparison checks ids, amounts and sequence together. The item family is lost here, which is why
// tests that care about it look at the returned entries directly.
Needs needsOf(const Item& item)
{
    Needs needs;
    for (const auto& entry : ResourceRequirements::requiredResources(item)) needs.emplace_back(entry->itemId, entry->count());
    return needs;
}

class ResourceRequirementsTest : public ItemsFixture {};

}

TEST_F(ResourceRequirementsTest, kindsTypesAndFreeRowsWithoutCostGiveNothing)
{
    // Held as base pointers so that many item classes can share one loop. Magic items and
    // utilities appear here with chosen types, since other types of those classes may have a cost,
    // as the water flask does below.
    const std::vector<std::shared_ptr<Item>> free{
        std::make_shared<FoodItem>(FoodItemType::water, 1),
        std::make_shared<ResourceItem>(ResourceItemType::metal, 1),
        std::make_shared<CommodityItem>(CommodityItemType::commodity1, 1),
        std::make_shared<EnchantmentItem>(EnchantmentItemType::enchant1, 1),
        std::make_shared<SpecialItem>(SpecialItemType::gem, 1),
        std::make_shared<TameItem>(TameItemType::tame1, 1),
        std::make_shared<StoryItem>(StoryItemType::story1, 1),
        std::make_shared<MagicItem>(MagicItemType::bed, 1),
        std::make_shared<MagicItem>(MagicItemType::enchantment1, 1),
        std::make_shared<UtilityItem>(UtilityItemType::gatheringCart, 1),
        std::make_shared<UtilityItem>(UtilityItemType::gatheringBag, 1),
        std::make_shared<UtilityItem>(UtilityItemType::mirror, 1),
        std::make_shared<UtilityItem>(UtilityItemType::sleepingBag, 1),
    };
    for (const auto& item : free) {
        SCOPED_TRACE(item->itemId);
        EXPECT_TRUE(ResourceRequirements::requiredResources(*item).empty());
    }

    // A saved piece whose type the game does not know costs nothing, whatever its kind.
    for (const auto* className : {"tarnix.WeaponItem", "tarnix.ArmourItem", "tarnix.ClothingItem",
                                  "tarnix.UtilityItem", "tarnix.TransportItem", "tarnix.MountItem",
                                  "tarnix.MagicItem", "tarnix.PotionItem", "tarnix.HomeItem"}) {
        SCOPED_TRACE(className);
        // Writes the same unknown raw value under the type key of every class in the list. Each
        // decoder finds its own key among them, so one writer serves all nine classes.
        auto untyped = testsupport::decodeForged<Item>(className, [](kit::KeyedArchiver& coder) {
            for (const auto* key : {"weaponItemTypeKey", "armourItemTypeKey", "clothingItemTypeKey",
                                    "utilityItemTypeKey", "transportItemTypeKey", "mountItemTypeKey",
                                    "magicItemTypeKey", "potionItemTypeKey", "homeItemTypeKey"})
                coder.encodeString("swordZ", key);
        });
        ASSERT_TRUE(untyped);
        // Confirms that the type really was not recognised. Without this, an empty cost could also
        // come from a known type that happens to be free, and the check below would prove nothing.
        ASSERT_EQ(untyped->displayName(), Item::unknownItemName);
        EXPECT_TRUE(ResourceRequirements::requiredResources(*untyped).empty());
    }
}

TEST_F(ResourceRequirementsTest, rowsWithOddEntriesComeInTheirOrderAndKind)
{
    EXPECT_EQ(needsOf(MountItem(MountItemType::dragonMount, 1)), (Needs{{"eye", 9999}}));

    auto fourth = ResourceRequirements::requiredResources(MountItem(MountItemType::landMount4, 1));
    // The size must be settled before the entries are indexed. This row mixes a resource with two
    // other mounts, so the families are checked one by one before the ids and counts.
    ASSERT_EQ(fourth.size(), 3u);
    EXPECT_EQ(fourth[0]->family(), ItemFamily::resources);
    EXPECT_EQ(fourth[1]->family(), ItemFamily::mounts);
    EXPECT_EQ(fourth[2]->family(), ItemFamily::mounts);
    EXPECT_EQ(needsOf(MountItem(MountItemType::landMount4, 1)),
              (Needs{{"desertAsh", 3}, {"landMount2", 1}, {"landMount3", 1}}));

    auto plumbing = ResourceRequirements::requiredResources(HomeItem(HomeItemType::homePlumbing, 1));
    ASSERT_EQ(plumbing.size(), 3u);
    // Water is handed out as a food item, not as a resource, so the entry has to be built from the
    // right class for its id.
    EXPECT_EQ(plumbing[2]->family(), ItemFamily::food);
    EXPECT_EQ(plumbing[2]->itemId, "water");
    EXPECT_EQ(plumbing[2]->count(), 100);
    auto snowHorse = ResourceRequirements::requiredResources(MountItem(MountItemType::landMount2, 1));
    ASSERT_EQ(snowHorse.size(), 3u);
    EXPECT_EQ(snowHorse[2]->family(), ItemFamily::food);
    EXPECT_EQ(snowHorse[2]->itemId, "meat");
    auto boar = ResourceRequirements::requiredResources(MountItem(MountItemType::landMount3, 1));
    ASSERT_EQ(boar.size(), 3u);
    // Here the food entry comes first, while the snow horse has it last: the position follows the
    // row and is not sorted by family.
    EXPECT_EQ(boar[0]->family(), ItemFamily::food);
    EXPECT_EQ(needsOf(MountItem(MountItemType::landMount3, 1)),
              (Needs{{"aloeVeraJuice", 250}, {"iceCrystal", 250}, {"desertAsh", 3}}));

    // The C shield names its metal before the frozenAsh token, an exception that the test over all
    // items also allows for.
    EXPECT_EQ(needsOf(ArmourItem(ArmourItemType::shieldC, 1)), (Needs{{"metal", 200}, {"frozenAsh", 2}, {"wood", 250}}));
    EXPECT_EQ(needsOf(UtilityItem(UtilityItemType::waterFlask, 1)),
              (Needs{{"hide", 450}, {"metal", 250}, {"obsidian", 450}}));

    // Count, quality and identity of the piece asked about play no part.
    WeaponItem worn(WeaponItemType::swordF, 5);
    // The item now differs from a fresh swordF in count (5 against 1), quality and equipped state.
    // The cost stays that of a single piece: 1500 metal, not 5 times 1500.
    worn.quality = 140;
    worn.isEquipped = true;
    EXPECT_EQ(needsOf(worn), (Needs{{"eliteBlood", 6}, {"branch", 3570}, {"metal", 1500}}));
    EXPECT_EQ(needsOf(worn), needsOf(WeaponItem(WeaponItemType::swordF, 1)));
}

TEST_F(ResourceRequirementsTest, everyRowIsWellFormedAndTiersStartWithTheirToken)
{
    kit::Console::startCapture();   // the factory's line about tames
    // Tallies entries by family across all items, so that the totals at the end notice a row that
    // was lost, added or built from the wrong class.
    std::map<ItemFamily, std::size_t> entriesByFamily;
    std::size_t entries = 0;
    for (const auto& item : ItemFacade::allItems()) {
        SCOPED_TRACE(item->itemId);
        auto needs = ResourceRequirements::requiredResources(*item);
        std::set<std::string> seen;
        for (const auto& entry : needs) {
            EXPECT_GE(entry->count(), 1);
            // insert() reports false in its second member when the id is already in the set, so a
            // resource split over two entries of one row fails here.
            EXPECT_TRUE(seen.insert(entry->itemId).second) << "named twice: " << entry->itemId;
            // A name other than the unknown one shows that the entry was built with a type its
            // class recognises.
            EXPECT_NE(entry->displayName(), Item::unknownItemName);
            EXPECT_EQ(entry->quality, 100);
            EXPECT_FALSE(entry->isEquipped);
            EXPECT_FALSE(entry->isLocked);
            ++entriesByFamily[entry->family()];
        }
        entries += needs.size();

        // Rows normally hold three entries or none. These four ids have two and the dragon mount
        // has one, so a new row of another length must be listed here as well.
        const std::set<std::string> twoEntries{"bow", "boots", "map", "pickaxe"};
        if (twoEntries.count(item->itemId)) EXPECT_EQ(needs.size(), 2u);
        else if (item->itemId == "dragonMount") EXPECT_EQ(needs.size(), 1u);
        else EXPECT_TRUE(needs.empty() || needs.size() == 3u);

        // Tiers B to F of weapons, shields and cloaks pay their token first (the C shield second).
        const std::map<char, std::pair<std::string, std::int64_t>> tokens{
            {'B', {"heart", 1}}, {'C', {"frozenAsh", 2}}, {'D', {"desertAsh", 3}},
            {'E', {"eye", 4}},   {'F', {"eliteBlood", 6}},
        };
        auto family = item->family();
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // Clothing that is not a cloak is left out even if its id ends in a tier letter.
        bool tiered = family == ItemFamily::weapons || family == ItemFamily::armour ||
                      (family == ItemFamily::clothing && item->itemId.rfind("cloak", 0) == 0);
        if (tiered && tokens.count(item->itemId.back())) {
            auto [token, count] = tokens.at(item->itemId.back());
            std::size_t place = item->itemId == "shieldC" ? 1 : 0;
            // Stops before indexing when the row is too short. The C shield needs at least two
            // entries because its token is read from index 1.
            ASSERT_GT(needs.size(), place);
            EXPECT_EQ(needs[place]->itemId, token);
            EXPECT_EQ(needs[place]->count(), count);
        }
    }
    kit::Console::stopCapture();
    // The three family totals add up to the full count, 208 + 3 + 2 = 213, so no entry belongs to
    // any other family. Changing a row's number of entries means updating these figures.
    EXPECT_EQ(entries, 213u);
    EXPECT_EQ(entriesByFamily[ItemFamily::resources], 208u);
    EXPECT_EQ(entriesByFamily[ItemFamily::food], 3u);
    EXPECT_EQ(entriesByFamily[ItemFamily::mounts], 2u);
}

TEST_F(ResourceRequirementsTest, eachCallHandsOutEntriesOfItsOwn)
{
    WeaponItem sword(WeaponItemType::sword, 1);
    auto first = ResourceRequirements::requiredResources(sword);
    auto second = ResourceRequirements::requiredResources(sword);
    ASSERT_EQ(first.size(), 3u);
    // Callers may overwrite the entries they receive. The count of 3 must survive both in a list
    // fetched earlier and in one fetched afterwards, so neither other callers nor later answers
    // see the change. The differing unique ids below confirm that the entries are separate items,
    // not shared ones.
    first[1]->setCount(1);   // as the swap page writes what is missing
    EXPECT_EQ(second[1]->count(), 3);
    EXPECT_EQ(ResourceRequirements::requiredResources(sword)[1]->count(), 3);
    EXPECT_NE(first[0]->uniqueItemId, second[0]->uniqueItemId);
}

}
