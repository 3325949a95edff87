#pragma once
// The player's quest book, saved with the player: the active quests, the offers the castles
// remember and how many quests were completed. For now only the count is saved; the quest
// lists are saved once the quests themselves are built.
#include "kit/KeyedArchiver.hpp"
#include "quests/Quest.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class PlayerQuests final : public kit::Coding {
public:
    PlayerQuests() = default;

    static std::shared_ptr<PlayerQuests> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerQuests"; }
    // Writes both quest lists, empty, so that the saved form is complete.
    void encode(kit::KeyedArchiver& coder) const override;

    // Whether an active quest passes its completion test.
    bool hasCompletedQuest() const;
    // The active quests that pass their completion test, in the list's order.
    std::vector<std::shared_ptr<Quest>> completedQuests() const;
    // Removes every daily quest for a daily one, else the first active quest of the same
    // kind, level and prize.
    void removeQuest(const Quest& quest);
    // The castles forget their offers of that kind.
    void removeOfferedQuests(QuestType type);

    // FIXME: kept in memory only until quests are saved with their kinds; nothing in the
    // game hands out quests yet.
    std::vector<std::shared_ptr<Quest>> lastOfferedQuests;
    std::vector<std::shared_ptr<Quest>> activeQuests;
    std::int64_t questsCompletedCount = 0;

    static constexpr const char* playerActiveQuestsKey = "playerActiveQuestsKey";
    static constexpr const char* playerQuestsCompletedCountKey = "playerQuestsCompletedCountKey";
    static constexpr const char* playerLastOfferedQuestsKey = "playerLastOfferedQuestsKey";   // older; never used
    static constexpr const char* playerLastOfferedQuestsCollectionKey = "playerLastOfferedQuestsCollectionKey";
};

}
