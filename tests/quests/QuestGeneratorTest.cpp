/*
 * Checks which quest types can be drawn as the player gains a raft and beats the first boss.
 * Scripted draws pick from a list that starts as kill and delivery; a draw as large as the list
 * wraps to its start, which pins its length.
 */
#include "quests/QuestGenerator.hpp"

#include "QuestFixture.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/TransportItem.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

class QuestGeneratorTest : public QuestFixture {};

TEST_F(QuestGeneratorTest, aRaftAndTheFirstBossAddFishingAndBossQuests)
{
    using Q = QuestType;
    // Each draw is the number of candidates before, so that it names the first again.
    script({0, 1, 2});
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::kill);
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::delivery);
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::kill);

    own(std::make_shared<TransportItem>(TransportItemType::raftB, 1));
    script({2, 3});
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::fishing);
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::kill);

    UserDefaultsFacade::setBool("bossKiller", false);   // any value counts
    script({3, 4});
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::bosses);
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::kill);

    // Without the raft, bosses moves up from place 3 to 2.
    player->inventory().items.clear();
    script({2});
    EXPECT_EQ(QuestGenerator::randomQuestType(), Q::bosses);
}

}
}
