#pragma once
// The player's quest book, saved with the player: the quests accepted, oldest first, the
// offers the castles made and remember until the quest is completed or removed, and how
// many quests were completed. A castle's quest, once accepted, is one object in both lists.
#include "combat/EnemyType.hpp"
#include "kit/KeyedArchiver.hpp"
#include "quests/Quest.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class PlayerQuests final : public kit::Coding {
public:
    PlayerQuests() = default;

    // A missing or damaged list reads as empty, a missing count as 0. A quest kept in both
    // lists comes back as one object. A list longer than maximumSavedQuests, or a quest
    // with more than maximumSavedQuestItems reward or delivery items, refuses the quests.
    static std::shared_ptr<PlayerQuests> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerQuests"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Appends the quest. A daily quest first replaces every daily quest; any other first
    // drops an equal one (removeQuest), so it is not held twice.
    void addActiveQuest(const std::shared_ptr<Quest>& quest);
    // Whether some active quest passes its kind's completion test.
    bool hasCompletedQuest() const;
    // The active quests that pass their kind's completion test, in list order. A quest whose
    // object is not of the kind its type names passes no test.
    std::vector<std::shared_ptr<Quest>> completedQuests() const;
    void removeDailyQuests();
    // A daily quest removes every daily quest; any other the first active quest of the same
    // level, prize and type. Nothing changes when none matches.
    void removeQuest(const Quest& quest);
    // Forgets the castles' offers of the type, so that a castle of that type offers anew.
    void removeOfferedQuests(QuestType type);

    // Finishes a completed quest once the player has heard of it: forgets its castle's
    // offer, takes a delivery's items, gives the reward, removes it and counts it. Does
    // nothing and answers false when the quest is no longer active or no longer complete,
    // so a quest is never rewarded or counted twice.
    bool completeQuest(const std::shared_ptr<Quest>& quest);
    // One enemy of the kind defeated: every active kill or boss quest of that kind counts it.
    void countDefeatedEnemy(EnemyType enemyType);
    // One fish caught in the kingdom: every active fishing quest of that kingdom counts it.
    void countCaughtFish(ThroneType throneType);

    // On a shrine of The Beyond or The Infinite, where quests may be removed.
    static bool isAtShrine();
    // At home, owning the Active Quest Room, where quests may be removed too.
    static bool isInActiveQuestRoom();

    std::vector<std::shared_ptr<Quest>> lastOfferedQuests;   // at most one of each type
    std::vector<std::shared_ptr<Quest>> activeQuests;        // oldest first
    std::int64_t questsCompletedCount = 0;

    // Far above what play makes: at most one offer of each kind, and a handful of items.
    static constexpr std::size_t maximumSavedQuests = 100;
    static constexpr std::size_t maximumSavedQuestItems = 100;
    static constexpr const char* playerActiveQuestsKey = "playerActiveQuestsKey";
    static constexpr const char* playerQuestsCompletedCountKey = "playerQuestsCompletedCountKey";
    static constexpr const char* playerLastOfferedQuestsKey = "playerLastOfferedQuestsKey";   // older; never used
    static constexpr const char* playerLastOfferedQuestsCollectionKey = "playerLastOfferedQuestsCollectionKey";
};

// Whether the quest passes the completion test of the kind its type names.
bool passesCompletionTest(const Quest& quest);

}
