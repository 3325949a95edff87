#include "quests/QuestClasses.hpp"

#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"

namespace tarnix {

void registerQuestClasses()
{
    kit::registerClass<PlayerQuests>("tarnix.PlayerQuests");
    kit::registerClass<PlayerJournal>("tarnix.PlayerJournal");
    kit::registerClass<JournalEntry>("tarnix.JournalEntry");
}

}
