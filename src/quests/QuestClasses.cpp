/*
 * Tells the archive which class stands behind each saved name, so it must run before saved quests
 * are decoded.
 */
#include "quests/QuestClasses.hpp"

#include "items/ItemClasses.hpp"
#include "quests/BossesQuest.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/Quest.hpp"

namespace tarnix {

void registerQuestClasses()
{
    // Quests hold their reward and delivery items.
    registerItemClasses();
    // The text must equal what the class's className answers, as it does in PlayerQuests. Changing
    // it would leave saves written under the former name without a class.
    kit::registerClass<PlayerQuests>("tarnix.PlayerQuests");
    kit::registerClass<Quest>("tarnix.Quest");
    kit::registerClass<KillQuest>("tarnix.KillQuest");
    kit::registerClass<BossesQuest>("tarnix.BossesQuest");
    kit::registerClass<DeliveryQuest>("tarnix.DeliveryQuest");
    kit::registerClass<FishingQuest>("tarnix.FishingQuest");
    kit::registerClass<PlayerJournal>("tarnix.PlayerJournal");
    kit::registerClass<JournalEntry>("tarnix.JournalEntry");
}

}
