// The item factory makes one item of every type of every family; merging sums counts by
// itemId for display.
#include "items/FoodItem.hpp"
#include "items/ItemFacade.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Log.hpp"
#include "support/GameTest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace tarnix {
namespace {

// Captures the console around calls to the factory, because asking for tames yields no items and
// leaves a log line as its only trace.
class ItemFacadeTest : public testsupport::GameTest {
protected:
    // Capturing is state of the whole process. Ending it here, which also runs after a failed
    // assertion, keeps it from leaking into the next test.
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }

    // Counts the captured lines that contain the message. A substring search lets the log put
    // other text around it.
    static std::size_t tameLines()
    {
        auto lines = kit::Console::captured();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Do nothing - tames no longer used") != std::string::npos;
        }));
    }
};

}

TEST_F(ItemFacadeTest, mergingSumsCountsByItemIdInOrderOfFirstAppearance)
{
    EXPECT_TRUE(ItemFacade::mergeByItemId({}).empty());

    // The berries come as 2 and 3 with water between them. They merge to 5 and keep the first
    // place, since an entry stays where its id first appeared.
    auto merged = ItemFacade::mergeByItemId({
        std::make_shared<FoodItem>(FoodItemType::berry, 2),
        std::make_shared<FoodItem>(FoodItemType::water, 1),
        std::make_shared<FoodItem>(FoodItemType::berry, 3),
        std::make_shared<WeaponItem>(WeaponItemType::sword, 1),
        std::make_shared<WeaponItem>(WeaponItemType::sword, 1),
        std::make_shared<FoodItem>(FoodItemType::meat, 0),
    });
    ASSERT_EQ(merged.size(), 4u);
    // The merged entries carry plain id, name and count fields, taken here from the first berry
    // stack.
    EXPECT_EQ(merged[0]->id, "berry");
    EXPECT_EQ(merged[0]->displayName, "Berries");
    EXPECT_EQ(merged[0]->count, 5);
    EXPECT_EQ(merged[1]->id, "water");
    EXPECT_EQ(merged[1]->displayName, "Water");
    EXPECT_EQ(merged[1]->count, 1);
    EXPECT_EQ(merged[2]->id, "sword");
    EXPECT_EQ(merged[2]->count, 2);          // pieces that never stack merge too
    EXPECT_EQ(merged[3]->id, "meat");        // a count of 0 still makes an entry
    EXPECT_EQ(merged[3]->count, 0);
}

TEST_F(ItemFacadeTest, everyFamilyGivesOneFreshItemOfEachTypeInCaseOrder)
{
    // Looked up with at, which throws for a family that has no entry, so a newly added family
    // fails the test until its number is given.
    const std::map<ItemFamily, std::size_t> expectedCounts{
        {ItemFamily::special, 7},    {ItemFamily::food, 14},      {ItemFamily::potions, 3},
        {ItemFamily::enchantments, 3}, {ItemFamily::stories, 28}, {ItemFamily::home, 7},
        {ItemFamily::tames, 0},      {ItemFamily::resources, 18}, {ItemFamily::armour, 6},
        {ItemFamily::weapons, 24},   {ItemFamily::clothing, 8},   {ItemFamily::utilities, 12},
        {ItemFamily::magic, 11},     {ItemFamily::mounts, 5},     {ItemFamily::transport, 3},
        {ItemFamily::commodities, 10},
    };
    // Has to start before the loop, or the line written when the tames are asked for would be
    // missed.
    kit::Console::startCapture();
    std::set<std::string> itemIds;
    for (auto family : kit::allCases<ItemFamily>()) {
        SCOPED_TRACE(std::string(kit::rawValue(family)));
        auto items = ItemFacade::allItemsOfFamily(family);
        EXPECT_EQ(items.size(), expectedCounts.at(family));
        for (const auto& item : items) {
            EXPECT_EQ(item->family(), family);
            EXPECT_EQ(item->count(), 1);
            EXPECT_EQ(item->quality, 100);
            EXPECT_FALSE(item->isEquipped);
            EXPECT_NE(item->displayName(), Item::unknownItemName);
            // The set spans the whole loop, so an id used by two families fails as well as one
            // used twice within a family. Owned kinds are matched by this id.
            EXPECT_TRUE(itemIds.insert(item->itemId).second) << item->itemId;
        }
    }
    // The loop asks for the tames once, and that one request writes one line.
    EXPECT_EQ(tameLines(), 1u);

    auto weapons = ItemFacade::allItemsOfFamily(ItemFamily::weapons);
    // Checking both ends shows that the items follow the order of the cases.
    EXPECT_EQ(weapons.front()->itemId, "bow");
    EXPECT_EQ(weapons.back()->itemId, "staffF");
    auto utilities = ItemFacade::allItemsOfFamily(ItemFamily::utilities);
    EXPECT_EQ(utilities.front()->itemId, "battleSnacks");
    EXPECT_EQ(utilities.back()->itemId, "waterFlask");
}

TEST_F(ItemFacadeTest, allItemsAreTheFamiliesInCaseOrderMadeAnewEachCall)
{
    kit::Console::startCapture();
    auto first = ItemFacade::allItems();
    // The sum of the family sizes in the test above, with the tames adding 0.
    ASSERT_EQ(first.size(), 159u);
    EXPECT_EQ(first.front()->itemId, "achievement");
    EXPECT_EQ(first.back()->itemId, "commodity10");
    EXPECT_EQ(tameLines(), 1u);
    // Neighbours of the same family count as sorted, so this checks only that no family starts
    // before an earlier one has ended.
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), [](const auto& a, const auto& b) {
        return kit::casePosition(a->family()) < kit::casePosition(b->family());
    }));

    auto second = ItemFacade::allItems();
    std::set<std::string> uniqueIds;
    for (const auto& item : first) uniqueIds.insert(item->uniqueItemId);
    for (const auto& item : second) uniqueIds.insert(item->uniqueItemId);
    // Twice 159. The number is reached only if no unique id repeats, within one call or between
    // the two.
    EXPECT_EQ(uniqueIds.size(), 318u);
}

}
