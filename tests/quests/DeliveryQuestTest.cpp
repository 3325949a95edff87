/*
 * Checks a quest that asks the player to bring items to a kind of map square: what is asked at
 * each level, when it counts as complete, what is taken on handing over, and how it is saved.
 * Scripted draws fix the constructor's choices, and their order and number follow from the level.
 * For the later tests a plain quest is made first and its place and items are then replaced. Bows
 * matter throughout because they are told apart by quality, while resources are counted by the
 * stack.
 */
#include "quests/DeliveryQuest.hpp"

#include "QuestFixture.hpp"
#include "items/ResourceItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

using M = MapEnvironType;

class DeliveryQuestTest : public QuestFixture {
protected:
    // Quality 100 is a standard bow, and the higher values used in these tests stand for loot. The
    // pointer is returned so that a test can look for this very bow in the inventory later.
    std::shared_ptr<WeaponItem> ownBow(std::int64_t quality)
    {
        auto bow = std::make_shared<WeaponItem>(WeaponItemType::bow, 1);
        bow->quality = quality;
        own(bow);
        return bow;
    }
    // A regular quest asking for the items at the place.
    static DeliveryQuest questFor(M place, std::vector<std::shared_ptr<Item>> items)
    {
        // The draws make the simplest quest: place, level 1, tool count, tool, experience, coins,
        // and 13 for no gem. The place and items are then overwritten, while level and reward stay
        // as drawn.
        script({0, 0, 0, 0, 0, 0, 13});
        DeliveryQuest quest(QuestCategory::regular);
        quest.deliveryLocation = place;
        quest.deliveryItems = std::move(items);
        return quest;
    }
};

TEST_F(DeliveryQuestTest, theLevelDecidesWhatIsAsked)
{
    struct Case {
        std::vector<std::int64_t> draws;   // place, level, tool count, tool, [resource count, resource | fangs]
        M place;
        std::int64_t level;
        std::vector<std::pair<std::string, std::int64_t>> items;
        const char* title;
        const char* asked;
    };
    // Each amount is its draw plus a least amount: 1 for tools, 50 for resources, 5 for fangs. The
    // second case reads as farm, level 2, 0 + 1 map, and 100 + 50 of resource 5, wood; the third
    // as members area, level 3, 1 + 1 pickaxes and 10 + 5 fangs.
    for (const auto& c : std::vector<Case>{
             {{2, 0, 2, 4}, M::village, 1, {{"bow", 3}}, "A Solo Package", "3 # Wooden Bow\nto any Village."},
             {{0, 1, 0, 0, 100, 5}, M::farm, 2, {{"map", 1}, {"wood", 150}}, "A Duo Delivery",
              "1 # Map\n150 # Wood\nto any Farm."},
             {{3, 2, 1, 1, 10}, M::membersArea, 3, {{"pickaxe", 2}, {"fang", 15}}, "A Trio Transport",
              "2 # Basic Pickaxe\n15 # Tree Orc Fangs\nto any Members Area."},
             {{1, 2, 0, 3, 0}, M::shrine, 3, {{"trackingPad", 1}, {"fang", 5}}, "A Trio Transport",
              "1 # Resource tracker\n5 # Tree Orc Fangs\nto any Shrine."},
         }) {
        SCOPED_TRACE(c.title);
        auto draws = c.draws;
        draws.insert(draws.end(), {0, 0});   // experience, coins
        // Each level above the first adds one reward, which takes two more draws. A level 3 quest
        // therefore takes 5 draws for what is asked, 6 for experience and rewards, and 1 for the
        // gem.
        if (c.level >= 2) draws.insert(draws.end(), {0, 0});
        if (c.level >= 3) draws.insert(draws.end(), {0, 0});
        draws.push_back(13);   // no gem
        script(draws);
        const DeliveryQuest quest(QuestCategory::regular);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(quest.type, QuestType::delivery);
        EXPECT_EQ(quest.deliveryLocation, c.place);
        EXPECT_EQ(quest.level, c.level);
        EXPECT_EQ(idsAndCounts(quest.deliveryItems), c.items);
        EXPECT_EQ(quest.xpPrize, 10 * c.level);
        EXPECT_EQ(quest.rewardItems.size(), static_cast<std::size_t>(c.level));
        EXPECT_EQ(quest.title(), c.title);
        // The first 12 characters of the rewards text, the length of "Your reward:", are cut off
        // because that heading is already spelled out here. What follows is compared with the
        // quest's own reward lines.
        EXPECT_EQ(plain(quest.descriptionText()), std::string("You must deliver: \n") + c.asked +
                                                      "\n\nYour reward:" + plain(quest.rewardsText()).substr(12));
    }
}

TEST_F(DeliveryQuestTest, aDailyQuestAsksForTwiceAsMuch)
{
    script({0, 2, 2, 0, 10, 0});   // farm, level 3, 3 maps, 15 fangs, then 10 experience
    const DeliveryQuest quest(QuestCategory::daily);
    EXPECT_EQ(idsAndCounts(quest.deliveryItems), (std::vector<std::pair<std::string, std::int64_t>>{{"map", 6}, {"fang", 30}}));
    // The least experience at level 3 is 30, doubled for a daily quest.
    EXPECT_EQ(quest.xpPrize, 60);
}

TEST_F(DeliveryQuestTest, completeOnlyOnTheRightKindOfSquareHoldingEveryItem)
{
    const auto quest = questFor(M::village, {std::make_shared<WeaponItem>(WeaponItemType::bow, 2),
                                             std::make_shared<ResourceItem>(ResourceItemType::wood, 100)});
    own(std::make_shared<ResourceItem>(ResourceItemType::wood, 100));
    ownBow(100);
    ownBow(150);   // loot: not counted
    standOn(M::village);
    // Two bows are owned but only the one of quality 100 counts, so the quest for two is still one
    // short although the wood and the square are right.
    EXPECT_EQ(DeliveryQuest::ownedCount(player->inventory(), *quest.deliveryItems[0]), 1);
    EXPECT_FALSE(quest.isComplete());
    EXPECT_EQ(plain(quest.progressText()),
              "Currently own:\n1 of 2 # Wooden Bow\n100 of 100 # Wood\n\nHint:\n"
              "To create extra items, select the 'Hide Owned Items' switch at the end of the craft page.");

    ownBow(100);
    EXPECT_TRUE(quest.isComplete());
    // Holding everything is not enough: the kind of square must match too. Which map it lies on
    // makes no difference, as the village on the infinite map shows.
    standOn(M::farm);
    EXPECT_FALSE(quest.isComplete());
    standOn(M::village, MapType::mapInfinite);
    EXPECT_TRUE(quest.isComplete());

    // With no items asked for, nothing can be lacking and the square alone decides. The player
    // still stands on a village here, so the farm quest is not yet complete.
    const auto empty = questFor(M::farm, {});
    EXPECT_FALSE(empty.isComplete());
    standOn(M::farm, MapType::map1);
    EXPECT_TRUE(empty.isComplete());
}

TEST_F(DeliveryQuestTest, handingOverTakesStacksAndStandardBowsOnly)
{
    const auto quest = questFor(M::village, {std::make_shared<WeaponItem>(WeaponItemType::bow, 2),
                                             std::make_shared<ResourceItem>(ResourceItemType::wood, 150)});
    // The stack is larger than the 150 asked for, so it must be reduced to 50 and not removed.
    own(std::make_shared<ResourceItem>(ResourceItemType::wood, 200));
    const auto first = ownBow(100);
    const auto loot = ownBow(170);
    const auto second = ownBow(100);
    // Three standard bows for a quest of two: the first two in the inventory go, the loot between
    // them is passed over, and this third one stays.
    const auto third = ownBow(100);
    quest.takeDeliveryItems(player->inventory());

    const auto& items = player->inventory().items;
    EXPECT_EQ(player->inventory().firstOwnedItem("wood")->count(), 50);
    EXPECT_EQ(std::count(items.begin(), items.end(), first), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), second), 0);
    EXPECT_EQ(std::count(items.begin(), items.end(), third), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), loot), 1);
}

TEST_F(DeliveryQuestTest, savedWithThePlaceFirstAndLoadedBack)
{
    const auto quest = questFor(M::shrine, {std::make_shared<WeaponItem>(WeaponItemType::bow, 3),
                                            std::make_shared<ResourceItem>(ResourceItemType::fang, 12)});
    EXPECT_TRUE(savedInOrder(quest, {Quest::questRewardItemsKey, DeliveryQuest::questDeliveryLocationKey,
                                     DeliveryQuest::questDeliveryItemsKey}));
    const auto loaded = testsupport::roundTrip<DeliveryQuest>(quest);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->deliveryLocation, M::shrine);
    // Loading makes new item objects, so the lists are compared by id and count and not by
    // pointer.
    EXPECT_EQ(idsAndCounts(loaded->deliveryItems), idsAndCounts(quest.deliveryItems));
}

TEST_F(DeliveryQuestTest, aDamagedQuestStillLoads)
{
    // The place is a name that no square has, and the items are a string where a list is expected.
    // Each falls back on its own, to a village and to 100 hide, and the quest still loads.
    auto quest = testsupport::decodeForged<DeliveryQuest>("tarnix.DeliveryQuest", [](kit::KeyedArchiver& coder) {
        coder.encodeString("castle ruins", DeliveryQuest::questDeliveryLocationKey);
        coder.encodeString("no list", DeliveryQuest::questDeliveryItemsKey);
    });
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->deliveryLocation, M::village);
    EXPECT_EQ(idsAndCounts(quest->deliveryItems), (std::vector<std::pair<std::string, std::int64_t>>{{"hide", 100}}));
}

}
}
