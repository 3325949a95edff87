#include "quests/PlayerQuests.hpp"

#include "quests/QuestClasses.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {

TEST(PlayerQuests, keepsTheCompletedCountAndReadsZeroWhenItIsMissing)
{
    registerQuestClasses();
    PlayerQuests quests;
    EXPECT_EQ(quests.questsCompletedCount, 0);
    quests.questsCompletedCount = 12;
    auto decoded = testsupport::roundTrip<PlayerQuests>(quests);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->questsCompletedCount, 12);

    auto empty = testsupport::decodeForged<PlayerQuests>("tarnix.PlayerQuests", [](kit::KeyedArchiver&) {});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->questsCompletedCount, 0);
}

}
