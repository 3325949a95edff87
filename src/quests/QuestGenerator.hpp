#pragma once
#include "quests/Quest.hpp"

namespace tarnix {

// Chooses the kind of a new daily offer.
class QuestGenerator {
public:
    QuestGenerator() = delete;

    // Kill or delivery; fishing too once the player owns a raft, and bosses once the first
    // boss is beaten. Drawn evenly.
    static QuestType randomQuestType();
};

}
