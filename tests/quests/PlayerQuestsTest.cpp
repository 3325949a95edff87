/*
 * Covers the player's quest book, which holds the quests last offered, the active ones and a count
 * of those completed. Quests enter through addActiveQuest, gather progress as defeats and catches
 * are reported, show up in completedQuests and leave through completeQuest, which gives the
 * reward, writes a journal line and raises the count. An active quest may be the same object as an
 * offered one, and that sharing has to outlast a save. Rewards and conditions involve the
 * fixture's player, whose experience, inventory, journal and position the tests set or read.
 */
#include "quests/PlayerQuests.hpp"

#include "QuestFixture.hpp"
#include "items/HomeItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "quests/BossesQuest.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tarnix {
namespace {

class PlayerQuestsTest : public QuestFixture {
protected:
    // A quest of the kind with fixed values, so that tests can tell quests apart by them.
    template <class Kind>
    static std::shared_ptr<Kind> quest(QuestCategory category, std::int64_t level, std::int64_t xpPrize)
    {
        // The constructor still chooses whatever is not set below, such as the target and the
        // required count, so tests read those from the quest or overwrite them.
        auto made = std::make_shared<Kind>(category);
        made->level = level;
        made->xpPrize = xpPrize;
        made->rewardItems = {std::make_shared<SpecialItem>(SpecialItemType::coin, 7)};
        return made;
    }
    static std::shared_ptr<KillQuest> finishedKill(QuestCategory category = QuestCategory::regular)
    {
        auto made = quest<KillQuest>(category, 1, 12);
        // Copies the count the quest was made with, so it is complete whatever number that is.
        made->currentKillCount = made->requiredKillCount;
        return made;
    }
};

TEST_F(PlayerQuestsTest, theBookRoundTripsWithItsQuestsSharedBetweenTheLists)
{
    PlayerQuests book;
    auto castle = quest<FishingQuest>(QuestCategory::regular, 3, 44);
    castle->currentFishedCount = 4;
    auto daily = quest<DeliveryQuest>(QuestCategory::daily, 2, 30);
    // castle goes into both lists as one object, first among the offers and second among the
    // active quests; the decoded book is checked at those same places.
    book.lastOfferedQuests = {castle, quest<BossesQuest>(QuestCategory::regular, 1, 11)};
    book.activeQuests = {daily, castle, quest<KillQuest>(QuestCategory::regular, 1, 15)};
    book.questsCompletedCount = 12;

    const auto bytes = kit::KeyedArchiver::archivedData(book);
    ASSERT_TRUE(bytes);
    // The archive is JSON text, so the place where each key is first found gives the order of the
    // fields: active quests, then the completed count, then the offers.
    const std::string json(bytes->begin(), bytes->end());
    EXPECT_LT(json.find(PlayerQuests::playerActiveQuestsKey), json.find(PlayerQuests::playerQuestsCompletedCountKey));
    EXPECT_LT(json.find(PlayerQuests::playerQuestsCompletedCountKey),
              json.find(PlayerQuests::playerLastOfferedQuestsCollectionKey));

    auto decoded = kit::KeyedUnarchiver::unarchivedObject<PlayerQuests>(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->questsCompletedCount, 12);
    ASSERT_EQ(decoded->activeQuests.size(), 3u);
    ASSERT_EQ(decoded->lastOfferedQuests.size(), 2u);
    EXPECT_EQ(decoded->activeQuests[1], decoded->lastOfferedQuests[0]);   // one object, as saved

    // The lists hold base pointers, so a cast that succeeds proves the class was restored. It is
    // asserted before the fields are read, as a failed cast gives null.
    const auto fishing = std::dynamic_pointer_cast<FishingQuest>(decoded->activeQuests[1]);
    ASSERT_TRUE(fishing);
    EXPECT_EQ(fishing->currentFishedCount, 4);
    EXPECT_EQ(fishing->requiredFishedCount, castle->requiredFishedCount);
    EXPECT_EQ(fishing->throneType, castle->throneType);
    EXPECT_EQ(fishing->level, 3);
    EXPECT_EQ(fishing->xpPrize, 44);
    EXPECT_EQ(fishing->rewardItems.at(0)->count(), 7);
    const auto delivery = std::dynamic_pointer_cast<DeliveryQuest>(decoded->activeQuests[0]);
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->category, QuestCategory::daily);
    EXPECT_EQ(delivery->deliveryLocation, daily->deliveryLocation);
    EXPECT_EQ(delivery->deliveryItems.size(), daily->deliveryItems.size());
    EXPECT_EQ(delivery->deliveryItems.at(0)->itemId, daily->deliveryItems.at(0)->itemId);
    EXPECT_NE(std::dynamic_pointer_cast<KillQuest>(decoded->activeQuests[2]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BossesQuest>(decoded->lastOfferedQuests[1]), nullptr);

    // Progress counted after loading shows in both lists.
    decoded->countCaughtFish(castle->throneType);
    // 4 was saved and one catch makes 5; counting the shared object once for each list would give
    // 6.
    EXPECT_EQ(std::dynamic_pointer_cast<FishingQuest>(decoded->lastOfferedQuests[0])->currentFishedCount, 5);
}

TEST_F(PlayerQuestsTest, oldAndDamagedBooksLoad)
{
    // The form saved before quests were kept: both lists empty.
    auto old = testsupport::decodeForged<PlayerQuests>("tarnix.PlayerQuests", [](kit::KeyedArchiver& coder) {
        coder.encodeObjects(std::vector<std::shared_ptr<Quest>>{}, PlayerQuests::playerActiveQuestsKey);
        coder.encodeInteger(3, PlayerQuests::playerQuestsCompletedCountKey);
        coder.encodeObjects(std::vector<std::shared_ptr<Quest>>{}, PlayerQuests::playerLastOfferedQuestsCollectionKey);
    });
    ASSERT_TRUE(old);
    EXPECT_EQ(old->questsCompletedCount, 3);
    EXPECT_TRUE(old->activeQuests.empty());

    // Coins where quests belong and text where a list belongs both read as empty lists, and the
    // count, which is not stored here, reads as 0.
    auto damaged = testsupport::decodeForged<PlayerQuests>("tarnix.PlayerQuests", [](kit::KeyedArchiver& coder) {
        coder.encodeObjects(std::vector<std::shared_ptr<Item>>{std::make_shared<SpecialItem>(SpecialItemType::coin, 1)},
                            PlayerQuests::playerActiveQuestsKey);
        coder.encodeString("many", PlayerQuests::playerLastOfferedQuestsCollectionKey);
    });
    ASSERT_TRUE(damaged);
    EXPECT_TRUE(damaged->activeQuests.empty());
    EXPECT_TRUE(damaged->lastOfferedQuests.empty());
    EXPECT_EQ(damaged->questsCompletedCount, 0);
}

TEST_F(PlayerQuestsTest, aDailyQuestReplacesTheDailyOneAndAnEqualRegularQuestIsNotHeldTwice)
{
    PlayerQuests book;
    const auto oldDaily = quest<KillQuest>(QuestCategory::daily, 1, 20);
    const auto fishing = quest<FishingQuest>(QuestCategory::regular, 2, 30);
    book.addActiveQuest(oldDaily);
    book.addActiveQuest(fishing);
    const auto newDaily = quest<DeliveryQuest>(QuestCategory::daily, 3, 60);
    book.addActiveQuest(newDaily);
    // Shared pointers compare by address, so this tells which objects stayed. The old daily quest
    // is gone although it was a kill quest and the new one is a delivery, and the newcomer stands
    // at the end.
    EXPECT_EQ(book.activeQuests, (std::vector<std::shared_ptr<Quest>>{fishing, newDaily}));

    // Type, category, level and experience are those of the fishing quest already held, so that
    // one is dropped and this one goes to the end.
    const auto equal = quest<FishingQuest>(QuestCategory::regular, 2, 30);
    book.addActiveQuest(equal);
    EXPECT_EQ(book.activeQuests, (std::vector<std::shared_ptr<Quest>>{newDaily, equal}));
    // One point of experience more is enough to make it a different quest, and both are kept.
    const auto other = quest<FishingQuest>(QuestCategory::regular, 2, 31);
    book.addActiveQuest(other);
    EXPECT_EQ(book.activeQuests.size(), 3u);

    // Removing any daily quest removes every one; a quest that matches nothing removes nothing.
    book.activeQuests.push_back(quest<KillQuest>(QuestCategory::daily, 1, 10));
    // Neither daily quest held is a bosses quest or worth 99 experience; the category alone
    // decides here.
    book.removeQuest(*quest<BossesQuest>(QuestCategory::daily, 3, 99));
    EXPECT_EQ(book.activeQuests, (std::vector<std::shared_ptr<Quest>>{equal, other}));
    // Level 2 and 30 experience match a fishing quest in the list, but the type does not, so that
    // quest stays.
    book.removeQuest(*quest<KillQuest>(QuestCategory::regular, 2, 30));
    EXPECT_EQ(book.activeQuests.size(), 2u);
}

TEST_F(PlayerQuestsTest, forgettingOffersForgetsEveryOfferOfTheType)
{
    PlayerQuests book;
    const auto kill = quest<KillQuest>(QuestCategory::regular, 1, 10);
    const auto fishing = quest<FishingQuest>(QuestCategory::regular, 1, 10);
    // The two kill offers differ in level and experience, which must not matter: the type alone
    // decides what goes.
    book.lastOfferedQuests = {kill, fishing, quest<KillQuest>(QuestCategory::regular, 2, 20)};
    book.removeOfferedQuests(QuestType::kill);
    EXPECT_EQ(book.lastOfferedQuests, std::vector<std::shared_ptr<Quest>>{fishing});
}

TEST_F(PlayerQuestsTest, completedQuestsComeInListOrderAndAQuestOfTheWrongClassNeverCompletes)
{
    PlayerQuests book;
    EXPECT_FALSE(book.hasCompletedQuest());
    const auto unfinished = quest<BossesQuest>(QuestCategory::regular, 1, 10);
    const auto first = finishedKill();
    auto fishing = quest<FishingQuest>(QuestCategory::regular, 1, 10);
    fishing->currentFishedCount = fishing->requiredFishedCount;
    // A plain Quest labelled as a kill quest, and after it a finished kill quest labelled as
    // fishing. Label and class have to agree for a quest to count as completed, so neither is
    // listed.
    auto impostor = std::make_shared<Quest>(QuestType::kill, QuestCategory::regular);
    auto mislabelled = finishedKill();
    mislabelled->type = QuestType::fishing;
    book.activeQuests = {impostor, unfinished, first, mislabelled, fishing};
    EXPECT_TRUE(book.hasCompletedQuest());
    // The two that qualify stand third and last in the list and come back in that order.
    EXPECT_EQ(book.completedQuests(), (std::vector<std::shared_ptr<Quest>>{first, fishing}));
}

TEST_F(PlayerQuestsTest, completingGivesTheRewardAndCountsTheQuestOnce)
{
    PlayerQuests book;
    const auto daily = finishedKill(QuestCategory::daily);
    const auto second = quest<FishingQuest>(QuestCategory::regular, 1, 10);
    // Set high instead of to the required count, as more than enough also completes a quest.
    second->currentFishedCount = 99;
    // Put on offer as well, to see the offer go once the quest is completed.
    book.lastOfferedQuests = {second};
    book.activeQuests = {daily, second};
    player->xp = 100;

    ASSERT_EQ(book.completedQuests().front(), daily);
    EXPECT_TRUE(book.completeQuest(daily));
    // The 100 set above plus the 12 that finishedKill gives its quests.
    EXPECT_EQ(player->xp, 112);
    EXPECT_EQ(player->inventory().firstOwnedItem("coin")->count(), 7);
    EXPECT_EQ(book.questsCompletedCount, 1);
    EXPECT_EQ(book.activeQuests, std::vector<std::shared_ptr<Quest>>{second});
    ASSERT_EQ(player->journal().journalEntries.size(), 1u);
    EXPECT_EQ(player->journal().journalEntries[0]->actionType, ActionType::dailyQuest);

    // Closing the message again finds nothing more to give.
    EXPECT_FALSE(book.completeQuest(daily));
    EXPECT_EQ(player->xp, 112);
    EXPECT_EQ(player->inventory().firstOwnedItem("coin")->count(), 7);
    EXPECT_EQ(book.questsCompletedCount, 1);

    // The second completed quest is found the next time; its castle offers anew.
    ASSERT_EQ(book.completedQuests(), std::vector<std::shared_ptr<Quest>>{second});
    EXPECT_TRUE(book.completeQuest(second));
    EXPECT_TRUE(book.activeQuests.empty());
    EXPECT_TRUE(book.lastOfferedQuests.empty());
    EXPECT_EQ(book.questsCompletedCount, 2);
    // The category picks the journal's action: dailyQuest for the first quest, regularQuest for
    // this one.
    EXPECT_EQ(player->journal().journalEntries.back()->actionType, ActionType::regularQuest);

    const auto unfinished = quest<KillQuest>(QuestCategory::regular, 1, 10);
    book.activeQuests = {unfinished};
    // A quest that is active but not finished is refused and stays in the list; a null quest is
    // answered with false too.
    EXPECT_FALSE(book.completeQuest(unfinished));
    EXPECT_EQ(book.activeQuests.size(), 1u);
    EXPECT_FALSE(book.completeQuest(nullptr));
}

TEST_F(PlayerQuestsTest, completingADeliveryHandsTheItemsOver)
{
    PlayerQuests book;
    auto delivery = quest<DeliveryQuest>(QuestCategory::regular, 2, 20);
    // Place and goods are overwritten, so that the test knows where to stand and what to own.
    delivery->deliveryLocation = MapEnvironType::shrine;
    delivery->deliveryItems = {std::make_shared<WeaponItem>(WeaponItemType::bow, 1),
                               std::make_shared<ResourceItem>(ResourceItemType::stone, 60)};
    book.activeQuests = {delivery};
    // Separate objects from those in the quest, since goods are matched by what they are and how
    // many, not by pointer.
    own(std::make_shared<WeaponItem>(WeaponItemType::bow, 1));
    own(std::make_shared<ResourceItem>(ResourceItemType::stone, 60));
    // All the goods are in hand, yet at a farm the quest is not complete; moving to the shrine is
    // the one thing that changes before the next check.
    standOn(MapEnvironType::farm);
    EXPECT_FALSE(book.hasCompletedQuest());
    standOn(MapEnvironType::shrine);
    ASSERT_TRUE(book.hasCompletedQuest());

    EXPECT_TRUE(book.completeQuest(delivery));
    // The player owned exactly what was asked for, so none of it may remain once the quest has
    // taken its share.
    EXPECT_FALSE(player->inventory().ownsItem("bow"));
    EXPECT_FALSE(player->inventory().ownsItem("stone"));
    EXPECT_EQ(player->inventory().firstOwnedItem("coin")->count(), 7);
}

TEST_F(PlayerQuestsTest, defeatsAndCatchesCountOnTheMatchingQuests)
{
    PlayerQuests book;
    auto orcs = quest<KillQuest>(QuestCategory::regular, 1, 10);
    // The targets are set by hand, so that it is certain which report belongs to which quest.
    orcs->enemyType = EnemyType::treeOrc;
    auto demons = quest<BossesQuest>(QuestCategory::regular, 1, 10);
    demons->bossType = EnemyType::demon;
    auto northernFish = quest<FishingQuest>(QuestCategory::regular, 1, 10);
    northernFish->throneType = ThroneType::g;
    book.activeQuests = {orcs, demons, northernFish};

    book.countDefeatedEnemy(EnemyType::treeOrc);
    book.countDefeatedEnemy(EnemyType::treeOrc);
    book.countDefeatedEnemy(EnemyType::demon);
    book.countDefeatedEnemy(EnemyType::imp);
    book.countCaughtFish(ThroneType::g);
    book.countCaughtFish(ThroneType::h);
    // Two tree orcs, one demon and one catch for g were reported on matching quests; the imp and
    // the catch for h match none and raise nothing.
    EXPECT_EQ(orcs->currentKillCount, 2);
    EXPECT_EQ(demons->currentBossKillCount, 1);
    EXPECT_EQ(northernFish->currentFishedCount, 1);

    // Counters go on past the count asked for.
    orcs->currentKillCount = orcs->requiredKillCount;
    book.countDefeatedEnemy(EnemyType::treeOrc);
    EXPECT_EQ(orcs->currentKillCount, orcs->requiredKillCount + 1);
}

TEST_F(PlayerQuestsTest, questsMayBeRemovedAtShrinesBeyondZozarudadAndInTheActiveQuestRoom)
{
    struct Case {
        MapEnvironType environ;
        MapType realm;
        bool atShrine;
    };
    // Environment and realm both have to fit: a shrine gives false in map1 but true in map2 and
    // mapInfinite, and a village in map2 gives false.
    for (const auto& [environ, realm, atShrine] : std::vector<Case>{
             {MapEnvironType::shrine, MapType::map1, false}, {MapEnvironType::shrine, MapType::map2, true},
             {MapEnvironType::shrine, MapType::mapInfinite, true}, {MapEnvironType::village, MapType::map2, false}}) {
        SCOPED_TRACE(std::string(kit::rawValue(realm)) + " " + std::string(kit::rawValue(environ)));
        // isAtShrine needs no book and takes no arguments; it goes by where standOn has put the
        // player.
        standOn(environ, realm);
        EXPECT_EQ(PlayerQuests::isAtShrine(), atShrine);
    }

    standOn(MapEnvironType::home, MapType::map1);
    // Checked before the item is owned, as it stays in the inventory for the rest of the test.
    EXPECT_FALSE(PlayerQuests::isInActiveQuestRoom());
    own(std::make_shared<HomeItem>(HomeItemType::homeActiveQuests, 1));
    EXPECT_TRUE(PlayerQuests::isInActiveQuestRoom());
    // The item is still owned here, but away from home it does not count.
    standOn(MapEnvironType::village, MapType::map1);
    EXPECT_FALSE(PlayerQuests::isInActiveQuestRoom());
}

}
}
