#include "quests/QuestGenerator.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "quests/EvenDraw.hpp"
#include "quests/QuestPlayer.hpp"

#include <vector>

namespace tarnix {

QuestType QuestGenerator::randomQuestType()
{
    std::vector<QuestType> candidates{QuestType::kill, QuestType::delivery};
    if (QuestPlayer::current().inventory().ownsRaft()) candidates.push_back(QuestType::fishing);
    if (UserDefaultsFacade::hasValue("bossKiller")) candidates.push_back(QuestType::bosses);
    return drawnEvenly(candidates);
}

}
