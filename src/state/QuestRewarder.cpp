/*
 * Pays out a finished quest by changing the shared player's stats and inventory, then writing one
 * journal entry that carries the same reward list.
 */
#include "state/QuestRewarder.hpp"

#include "items/PlayerInventory.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/Quest.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"

namespace tarnix {

void QuestRewarder::rewardQuest(const Quest& quest)
{
    auto& player = Player::shared();
    // addXp may double or triple the prize while an unlocked event runs.
    player.stats->addXp(quest.xpPrize);
    for (const auto& item : quest.rewardItems) {
        if (item) player.inventory->addItem(item, item->count());
    }
    const auto action = quest.category == QuestCategory::daily ? ActionType::dailyQuest : ActionType::regularQuest;
    player.journal->addEntryWithGains("Quest complete: " + quest.headerText().string(), action, std::nullopt,
                                      quest.rewardItems);
}

}
