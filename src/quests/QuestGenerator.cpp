/*
 * Chooses a quest's kind, by an even draw or by a castle's kingdom, and builds an object of that
 * kind. The choosers return only a type, which the caller hands to makeQuest with the category.
 */
#include "quests/QuestGenerator.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "quests/BossesQuest.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/EvenDraw.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/KillQuest.hpp"
#include "quests/QuestPlayer.hpp"

#include <vector>

namespace tarnix {

QuestType QuestGenerator::randomQuestType()
{
    std::vector<QuestType> candidates{QuestType::kill, QuestType::delivery};
    // With neither extra each kind has one chance in two, with one extra one in three, with both
    // one in four.
    if (QuestPlayer::current().inventory().ownsRaft()) candidates.push_back(QuestType::fishing);
    if (UserDefaultsFacade::hasValue("bossKiller")) candidates.push_back(QuestType::bosses);
    return drawnEvenly(candidates);
}

std::optional<QuestType> QuestGenerator::castleQuestType(ThroneType throne)
{
    switch (throne) {
    case ThroneType::f: return QuestType::delivery;
    case ThroneType::g: return QuestType::kill;
    case ThroneType::h: return QuestType::fishing;
    case ThroneType::i: return QuestType::kill;
    case ThroneType::z: return QuestType::bosses;
    default: return std::nullopt;
    }
}

std::shared_ptr<Quest> QuestGenerator::makeQuest(QuestType type, QuestCategory category)
{
    switch (type) {
    case QuestType::delivery: return std::make_shared<DeliveryQuest>(category);
    case QuestType::fishing: return std::make_shared<FishingQuest>(category);
    case QuestType::bosses: return std::make_shared<BossesQuest>(category);
    // Leaves the switch so that the function always ends in a return; a value outside the enum
    // also becomes a kill quest.
    case QuestType::kill: break;
    }
    return std::make_shared<KillQuest>(category);
}

}
