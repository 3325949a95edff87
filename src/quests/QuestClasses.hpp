#pragma once

namespace tarnix {

// Registers the quest book with its quests (and the items they hold) and the journal, which
// are saved with the player, with the archive's class registry. Safe to call more than once.
void registerQuestClasses();

}
