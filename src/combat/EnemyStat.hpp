#pragma once
// One stat of one enemy: its attack, defence, health or stealth, with the label and
// picture key the fight page shows it by. Enemies make new stat objects whenever their
// stats are worked out, so a stat is never shared between enemies.
#include "core/StatType.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace tarnix {

class EnemyStat {
public:
    explicit EnemyStat(std::int64_t value);
    virtual ~EnemyStat() = default;

    // Enemies always set a value; an empty one reads 0.
    std::int64_t currentValue() const;
    void setCurrentValue(std::int64_t value);

    virtual StatType statType() const { return StatType::attackMelee; }
    virtual std::string label() const { return ""; }
    virtual std::string key() const { return ""; }

    std::optional<std::int64_t> _currentValue;
};

class AttackMeleeEnemyStat final : public EnemyStat {
public:
    using EnemyStat::EnemyStat;
    StatType statType() const override { return StatType::attackMelee; }
    std::string label() const override { return "Melee"; }
    std::string key() const override { return "attackMelee"; }
};

class DefenceEnemyStat final : public EnemyStat {
public:
    using EnemyStat::EnemyStat;
    StatType statType() const override { return StatType::defence; }
    std::string label() const override { return "Defence"; }
    std::string key() const override { return "defence"; }
};

class HealthEnemyStat final : public EnemyStat {
public:
    using EnemyStat::EnemyStat;
    StatType statType() const override { return StatType::health; }
    std::string label() const override { return "Health"; }
    std::string key() const override { return "health"; }
};

class StealthEnemyStat final : public EnemyStat {
public:
    using EnemyStat::EnemyStat;
    StatType statType() const override { return StatType::stealth; }
    std::string label() const override { return "Stealth"; }
    std::string key() const override { return "stealth"; }
};

}
