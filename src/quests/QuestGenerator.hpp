#pragma once
#include "quests/Quest.hpp"
#include "world/ThroneType.hpp"

#include <memory>
#include <optional>

namespace tarnix {

// Chooses the kind of a new quest and makes it.
class QuestGenerator {
public:
    QuestGenerator() = delete;

    // Kill or delivery; fishing too once the player owns a raft, and bosses once the first
    // boss is beaten. Drawn evenly.
    static QuestType randomQuestType();
    // The kind a castle of the kingdom offers; the first realm's castles offer none.
    static std::optional<QuestType> castleQuestType(ThroneType throne);
    // A new quest of the kind, drawing its target and prize.
    static std::shared_ptr<Quest> makeQuest(QuestType type, QuestCategory category);
};

}
