#pragma once
// A quest to kill a number of enemies of one kind. The kind decides the level: the plain
// enemies of Zozarudad at level 1, the snow and sea enemies at 2, the desert and lava ones
// at 3; the player meets only the kinds whose lands they can already reach. The battle
// page counts each kill of the kind.
#include "combat/EnemyType.hpp"
#include "quests/Quest.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class KillQuest final : public Quest {
public:
    // Draws the target, the experience, the reward and the count, in that order.
    explicit KillQuest(QuestCategory category);

    // A missing or unknown enemy reads as treeOrc, missing counters as 0.
    static std::shared_ptr<KillQuest> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.KillQuest"; }
    void encode(kit::KeyedArchiver& coder) const override;

    kit::AttributedString progressText() const override;
    std::string title() const override;
    std::string iconName() const override { return "fight"; }
    kit::AttributedString descriptionText() const override;
    bool isComplete() const { return currentKillCount >= requiredKillCount; }

    // One of the kinds the player can reach: the first tier always, the snow and sea tier
    // with the Eternal Flame, the desert tier with the Eternal Icicle, the lava tier once a
    // lava critter was killed.
    static EnemyType randomEnemyType();
    // 1, 2 or 3 by tier; 1 for a kind of no tier.
    static std::int64_t levelOfEnemyType(EnemyType enemyType);

    std::int64_t currentKillCount = 0;
    std::int64_t requiredKillCount = 10;
    EnemyType enemyType = EnemyType::treeOrc;

    static constexpr const char* questCurrentKillCountKey = "questCurrentKillCountKey";
    static constexpr const char* questRequiredKillCountKey = "questRequiredKillCountKey";
    static constexpr const char* questKillEnemyTypeKey = "questKillEnemyTypeKey";
    static constexpr std::int64_t minKillCount = 5;    // the drawn count before a daily doubling
    static constexpr std::int64_t maxKillCount = 10;

private:
    struct Decoding {};
    explicit KillQuest(Decoding);
};

}
