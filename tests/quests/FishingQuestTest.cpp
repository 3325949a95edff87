/*
 * Checks a quest to catch fish in a named kingdom: how beaten bosses widen the choice of kingdoms,
 * how level and count follow, what the texts say, and how it is saved. The first two draws are the
 * kingdom and the count; experience, coins and the gem chance come after them. Flags in the user
 * defaults decide which kingdoms are open, so they must be set before the quest is made. The texts
 * are built from the quest's fields at each call, which lets one quest be changed and read again.
 */
#include "quests/FishingQuest.hpp"

#include "QuestFixture.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/UserDefaults.hpp"
#include "support/ForgedArchive.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

using T = ThroneType;

class FishingQuestTest : public QuestFixture {};

TEST_F(FishingQuestTest, bossVictoriesOpenFartherKingdomsWithHigherLevelsAndCounts)
{
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        std::int64_t throneDraw;   // taken modulo the number of kingdoms open
        std::int64_t countDraw;
        T throne;
        std::int64_t level;
        std::int64_t count;
        const char* title;
    };
    // With two kingdoms open, a draw of 2 wraps round to a. One of the first three bosses puts its
    // own kingdom at index 2. With the fourth alone, index 5 is i, but with all four it is f,
    // because c, d and e now come before it. The count is the draw plus 1, 10 or 20 for levels 1
    // to 3.
    for (const auto& c : std::vector<Case>{
             {"no boss beaten, least", {}, 0, 0, T::a, 1, 1, "Fishing for bait"},
             {"no boss beaten, most", {}, 1, 9, T::b, 1, 10, "Fishing for bait"},
             {"no boss beaten: two kingdoms", {}, 2, 0, T::a, 1, 1, "Fishing for bait"},
             {"first boss", {"bossKiller"}, 2, 0, T::c, 2, 10, "Deep sea fishing"},
             {"second boss alone", {"bossesKiller"}, 2, 10, T::d, 2, 20, "Deep sea fishing"},
             {"third boss alone", {"triBossKiller"}, 2, 10, T::e, 2, 20, "Deep sea fishing"},
             {"fourth boss: The Beyond", {"quadBossKiller"}, 5, 10, T::i, 3, 30, "The One that got away"},
             {"every boss: nine kingdoms", {"bossKiller", "bossesKiller", "triBossKiller", "quadBossKiller"}, 5, 0, T::f,
              3, 20, "The One that got away"},
         }) {
        SCOPED_TRACE(c.what);
        // Flags left from the case before would keep its kingdoms open and change what the same
        // draw picks.
        kit::UserDefaults::standard().removePersistentDomain();
        for (const char* flag : c.flags) UserDefaultsFacade::setBool(flag, true);
        script({c.throneDraw, c.countDraw, 0, 0, 13});   // then experience, coins, gem chance
        const FishingQuest quest(QuestCategory::regular);
        EXPECT_EQ(drawsLeft(), 0u);
        EXPECT_EQ(quest.type, QuestType::fishing);
        EXPECT_EQ(quest.throneType, c.throne);
        EXPECT_EQ(quest.level, c.level);
        EXPECT_EQ(quest.requiredFishedCount, c.count);
        EXPECT_EQ(quest.xpPrize, 10 * c.level);
        EXPECT_EQ(quest.title(), c.title);
    }
}

TEST_F(FishingQuestTest, aDailyQuestDoublesTheCount)
{
    UserDefaultsFacade::setBool("bossKiller", true);
    // Three kingdoms are open, so the draw of 2 picks c. The count is 10 + 10, doubled to 40 for a
    // daily quest.
    script({2, 10});
    const FishingQuest quest(QuestCategory::daily);
    EXPECT_EQ(quest.throneType, T::c);
    EXPECT_EQ(quest.requiredFishedCount, 40);
    EXPECT_EQ(quest.level, 2);
}

TEST_F(FishingQuestTest, textsNameTheKingdomAndItsRealm)
{
    FishingQuest quest(QuestCategory::regular);
    // Without rewards the description ends right after "Your reward:", so the texts below do not
    // depend on the unscripted draws.
    quest.rewardItems.clear();
    for (const auto& [throne, realm] : std::vector<std::pair<T, std::string>>{
             {T::a, "Zozarudad"}, {T::e, "Zozarudad"}, {T::h, "The Beyond"}, {T::z, "The Infinite"}}) {
        SCOPED_TRACE(realm);
        quest.throneType = throne;
        quest.requiredFishedCount = 12;
        const auto kingdom = name(throne);
        EXPECT_EQ(plain(quest.descriptionText()),
                  "The Throne of " + kingdom + " has a surplus of Fish. You must travel to " + kingdom + " in " + realm +
                      " & catch 12 fish.\n\nHint: Select Map Villages to find the right Island to fish off.\n\n"
                      "Your reward:");
    }
    quest.currentFishedCount = 12;
    EXPECT_EQ(plain(quest.progressText()), "Current fish caught:  12 of 12 #");
    // At 12 of 12 the quest is done, which the text shows by its colour as well as by its numbers.
    EXPECT_EQ(quest.progressText().runs().front().attributes.color, questDoneColor());
    // Titles exist for levels 1 to 3; another level gives this error text and does not fail.
    quest.level = 4;
    EXPECT_EQ(quest.title(), "Please report Error: KJD67");
}

TEST_F(FishingQuestTest, savedWithTheKingdomFirstAndLoadedBack)
{
    FishingQuest quest(QuestCategory::regular);
    quest.throneType = T::h;
    quest.currentFishedCount = 9;
    quest.requiredFishedCount = 25;
    // The helper is given the keys in the order they must be written, with the rewards ahead of
    // this quest's own fields.
    EXPECT_TRUE(savedInOrder(quest, {Quest::questRewardItemsKey, FishingQuest::questFishedInThroneKey,
                                     FishingQuest::questCurrentFishedCountKey, FishingQuest::questRequiredFishedCountKey}));
    const auto loaded = testsupport::roundTrip<FishingQuest>(quest);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->throneType, T::h);
    EXPECT_EQ(loaded->currentFishedCount, 9);
    EXPECT_EQ(loaded->requiredFishedCount, 25);
    EXPECT_FALSE(loaded->isComplete());

    // The kingdom is not a known one and the current count is left out. They become a and 0, while
    // the required count of 3 is kept as saved.
    const auto damaged = testsupport::decodeForged<FishingQuest>("tarnix.FishingQuest", [](kit::KeyedArchiver& coder) {
        coder.encodeString("q", FishingQuest::questFishedInThroneKey);
        coder.encodeInteger(3, FishingQuest::questRequiredFishedCountKey);
    });
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->throneType, T::a);
    EXPECT_EQ(damaged->currentFishedCount, 0);
    EXPECT_EQ(damaged->requiredFishedCount, 3);
}

}
}
