/*
 * Pays out a finished quest: experience, then items, then the journal line. It neither tests
 * completion nor removes the quest, so a second call pays again; PlayerQuests::completeQuest does
 * both around it.
 */
#include "quests/QuestRewarder.hpp"

#include "core/ActionType.hpp"
#include "items/PlayerInventory.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/Quest.hpp"
#include "quests/QuestPlayer.hpp"

#include <optional>

namespace tarnix {

void QuestRewarder::rewardQuest(const Quest& quest)
{
    auto& player = QuestPlayer::current();
    player.addXp(quest.xpPrize);
    for (const auto& item : quest.rewardItems) {
        if (item) player.inventory().addItem(item, item->count());
    }
    player.journal().addEntryWithGains("Quest complete: " + quest.headerText().string(),
                                       quest.isDaily() ? ActionType::dailyQuest : ActionType::regularQuest,
                                       std::nullopt, quest.rewardItems);
}

}
