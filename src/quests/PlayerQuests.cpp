#include "quests/PlayerQuests.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tarnix {

std::shared_ptr<PlayerQuests> PlayerQuests::decode(kit::KeyedUnarchiver& coder)
{
    auto quests = std::make_shared<PlayerQuests>();
    quests->questsCompletedCount = coder.decodeInteger(playerQuestsCompletedCountKey);
    return quests;
}

bool PlayerQuests::hasCompletedQuest() const
{
    return std::any_of(activeQuests.begin(), activeQuests.end(), [](const auto& quest) { return quest && quest->isComplete(); });
}

std::vector<std::shared_ptr<Quest>> PlayerQuests::completedQuests() const
{
    std::vector<std::shared_ptr<Quest>> completed;
    std::copy_if(activeQuests.begin(), activeQuests.end(), std::back_inserter(completed),
                 [](const auto& quest) { return quest && quest->isComplete(); });
    return completed;
}

void PlayerQuests::removeQuest(const Quest& quest)
{
    if (quest.category == QuestCategory::daily) {
        std::erase_if(activeQuests, [](const auto& active) { return active && active->category == QuestCategory::daily; });
        return;
    }
    const auto found = std::find_if(activeQuests.begin(), activeQuests.end(), [&](const auto& active) {
        return active && active->level == quest.level && active->xpPrize == quest.xpPrize && active->type == quest.type;
    });
    if (found != activeQuests.end()) activeQuests.erase(found);
}

void PlayerQuests::removeOfferedQuests(QuestType type)
{
    std::erase_if(lastOfferedQuests, [type](const auto& offered) { return offered && offered->type == type; });
}

void PlayerQuests::encode(kit::KeyedArchiver& coder) const
{
    const std::vector<std::shared_ptr<const kit::Coding>> noQuests;
    coder.encodeObjects(noQuests, playerActiveQuestsKey);
    coder.encodeInteger(questsCompletedCount, playerQuestsCompletedCountKey);
    coder.encodeObjects(noQuests, playerLastOfferedQuestsCollectionKey);
}

}
