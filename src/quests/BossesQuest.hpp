#pragma once
// A quest to take down a number of bosses of one kind, chosen among the bosses the player
// has already beaten once. It pays twice the resources and food of the other kinds. The
// battle page counts each kill of the boss.
#include "combat/EnemyType.hpp"
#include "quests/Quest.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class BossesQuest final : public Quest {
public:
    // Draws the boss, the experience, the reward and the count, in that order.
    explicit BossesQuest(QuestCategory category);

    // A missing or unknown boss reads as demon, missing counters as 0.
    static std::shared_ptr<BossesQuest> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.BossesQuest"; }
    void encode(kit::KeyedArchiver& coder) const override;

    kit::AttributedString progressText() const override;
    std::string title() const override;
    std::string iconName() const override { return "bossFight"; }
    kit::AttributedString descriptionText() const override;
    bool isComplete() const { return currentBossKillCount >= requiredBossKillCount; }

    // One of the bosses whose achievement the player holds, evenly; the demon when none.
    // Never the roaming dragon.
    static EnemyType randomBossType();
    // 2 for the sand lord and argus, 3 for the demon shark and the elite dragon, else 1.
    static std::int64_t levelOfBossType(EnemyType bossType);

    std::int64_t currentBossKillCount = 0;
    std::int64_t requiredBossKillCount = 10;
    EnemyType bossType = EnemyType::demon;

    static constexpr const char* questCurrentBossKillCountKey = "questCurrentBossKillCountKey";
    static constexpr const char* questRequiredBossCountKey = "questRequiredBossKillCountKey";
    static constexpr const char* questKillBossTypeKey = "questKillBossTypeKey";

private:
    struct Decoding {};
    explicit BossesQuest(Decoding);
};

}
