#pragma once
// The player's vital stats (food, water, health, stamina), experience with the level worked
// out from it, and the four fighting skills. Only experience and the vital stats are saved;
// skills are worked out at every read and the level is never stored.
#include "kit/KeyedArchiver.hpp"
#include "state/PlayerSkill.hpp"
#include "state/PlayerStat.hpp"
#include "core/StatType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class Stats final : public kit::Coding {
public:
    Stats();   // food 0, water, health and stamina 100, no experience

    // floor(√xp × xpToLevelConstant) in double precision: level L is first reached at
    // 10 × L² + 1 experience.
    std::int64_t level() const { return levelFor(xp); }
    static std::int64_t levelFor(std::int64_t experience);
    // Adds experience, doubled or tripled while an experience event is on.
    void addXp(std::int64_t amount);
    // Adds the experience needed to stand `count` levels higher (through addXp).
    void addLevels(std::int64_t count);
    // How far from the present level to the next, from 0 to just below 1.
    float levelProgress() const;
    // Fills the four vital stats to their maximums.
    void replenishAll();
    // Applies each change in order; skills are not changed by impacts.
    void applyStatImpacts(const std::vector<StatImpact>& statImpacts);
    // The wake-up after a knockout, on the shared player: stamina +10, food emptied and
    // health up by half its maximum.
    static void restoreAfterKnockout();

    std::vector<std::shared_ptr<PlayerStat>> allStats() const;     // health, stamina, food, water
    std::vector<std::shared_ptr<PlayerSkill>> allSkills() const;   // melee, ranged, defence, stealth
    std::vector<std::shared_ptr<PlayerSkill>> meleeFightSkills() const;    // melee, defence, stealth
    std::vector<std::shared_ptr<PlayerSkill>> rangedFightSkills() const;   // ranged, defence, stealth

    // A stat missing from the save reads as 100 (food included), experience as 0.
    static std::shared_ptr<Stats> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.Stats"; }
    void encode(kit::KeyedArchiver& coder) const override;

    // Always present once a Stats is made or decoded.
    std::shared_ptr<AttackMeleeSkill> attackMelee = std::make_shared<AttackMeleeSkill>();
    std::shared_ptr<AttackRangedSkill> attackRanged = std::make_shared<AttackRangedSkill>();
    std::shared_ptr<DefenceSkill> defence = std::make_shared<DefenceSkill>();
    std::shared_ptr<FoodStat> food;
    std::shared_ptr<HealthStat> health;
    std::shared_ptr<StaminaStat> stamina;
    std::shared_ptr<StealthSkill> stealth = std::make_shared<StealthSkill>();
    std::shared_ptr<WaterStat> water;
    std::optional<std::int64_t> levelAtLastActionPageVisit;   // set by the action page; not saved
    std::int64_t xp = 0;

    static constexpr std::int64_t defaultInitialHealth = 100;
    static constexpr std::int64_t defaultInitialStamina = 100;
    static constexpr std::int64_t defaultInitialWater = 100;
    static constexpr std::int64_t defaultInitialFood = 0;
    // Slightly below 1/√10, so that level L needs 10 × L² + 1 experience, not 10 × L².
    static constexpr double xpToLevelConstant = 0.31622776;

    static constexpr const char* xpStatKey = "xpStatKey";
    static constexpr const char* foodStatKey = "foodStatKey";
    static constexpr const char* healthStatKey = "healthStatKey";
    static constexpr const char* staminaStatKey = "staminaStatKey";
    static constexpr const char* waterStatKey = "waterStatKey";
};

}
