/*
 * Rewards a finished fishing quest and checks where the experience, the items and the journal line
 * land. The helper builds one quest with fixed prizes; the first test pays it to the standalone
 * player, the second to the shared game player, to show that the reward follows whichever player
 * is installed.
 */
#include "quests/QuestRewarder.hpp"

#include "QuestFixture.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/WeaponItem.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

class QuestRewarderTest : public QuestFixture {
protected:
    // The draws are scripted before the constructor runs, since it takes them; the prizes are then
    // overwritten, so the expected sums do not depend on what it rolled.
    static FishingQuest fishingQuest(QuestCategory category)
    {
        script({0, 0});   // kingdom a, one fish
        FishingQuest quest(category);
        quest.xpPrize = 25;
        auto loot = std::make_shared<WeaponItem>(WeaponItemType::swordB, 1);
        loot->quality = 140;
        quest.rewardItems = {std::make_shared<SpecialItem>(SpecialItemType::coin, 30),
                             std::make_shared<ResourceItem>(ResourceItemType::pearl, 60), loot};
        return quest;
    }
};

TEST_F(QuestRewarderTest, givesExperienceItemsAndAJournalLine)
{
    // Five coins owned beforehand show that the 30 join the pile: 35.
    own(std::make_shared<SpecialItem>(SpecialItemType::coin, 5));
    const auto quest = fishingQuest(QuestCategory::daily);
    QuestRewarder::rewardQuest(quest);

    EXPECT_EQ(player->xp, 25);
    const auto& inventory = player->inventory();
    EXPECT_EQ(inventory.firstOwnedItem("coin")->count(), 35);
    EXPECT_EQ(inventory.firstOwnedItem("pearl")->count(), 60);
    EXPECT_EQ(inventory.firstOwnedItem("swordB")->quality, 140);
    const auto& entries = player->journal().journalEntries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->actionType, ActionType::dailyQuest);
    EXPECT_EQ(entries[0]->comment, "Quest complete: " + quest.headerText().string() +
                                       "\n(+30 Silver Coins, +60 Lake Pearls, +1 Stone Sword)");
    EXPECT_NE(entries[0]->comment.find("Daily Quest: Fishing for bait (Lvl 1)"), std::string::npos);

    // entries still refers to the player's journal, so the second line shows up at its back.
    QuestRewarder::rewardQuest(fishingQuest(QuestCategory::regular));
    EXPECT_EQ(entries.back()->actionType, ActionType::regularQuest);
}

TEST_F(QuestRewarderTest, theGamesPlayerReceivesTheReward)
{
    registerStateClasses();
    installSharedPlayer();
    auto& shared = Player::shared();
    // The quest's 25 must be added to this, not replace it: 40 + 25 = 65.
    shared.stats->xp = 40;
    QuestRewarder::rewardQuest(fishingQuest(QuestCategory::regular));
    EXPECT_EQ(shared.stats->xp, 65);
    EXPECT_EQ(shared.inventory->firstOwnedItem("pearl")->count(), 60);
    EXPECT_EQ(shared.journal->journalEntries.size(), 1u);
    EXPECT_TRUE(player->inventory().items.empty());   // the stand-in got nothing
}

}
}
