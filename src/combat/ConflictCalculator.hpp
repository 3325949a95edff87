#pragma once
// The fight formulas: the player's values (from CombatPlayer, read at every call) against
// the enemy's stats, turned into whole-percentage chances in fixed ranges and whole damage.
// Halves and quarters round toward zero, negative differences included.
#include "items/WeaponGroup.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnix {

class Enemy;

class ConflictCalculator {
public:
    explicit ConflictCalculator(std::shared_ptr<const Enemy> enemy);
    virtual ~ConflictCalculator() = default;

    // The fight stats panel compares with these.
    virtual bool isPlayerAttackStronger(bool isRanged) const;
    virtual bool isEnemyAttackStronger() const;
    virtual bool isPlayerStealthier() const;
    // 1 to 99: how hard the sneak's aim bar is.
    virtual std::int64_t sneakDifficultyPercentage() const;
    // 1 to 99.
    virtual std::int64_t fleeSuccessPercentage() const;
    // 25 to 75.
    virtual std::int64_t rangedHitSuccessPercentage() const;
    // 25 to 99: a hammer is a little less sure and a staff a little surer than a sword.
    virtual std::int64_t meleeHitSuccessPercentage(std::optional<WeaponGroup> group) const;
    // 1 to 99: the chance of blocking the enemy's attack.
    virtual std::int64_t defendSuccessPercentage() const;
    // 1 to 99999; one draw.
    virtual std::int64_t damageToPlayer() const;
    // At least 1; one draw, and a second when a staff's blow falls to nothing. Without a
    // group the damage gets no adjustment at all.
    virtual std::int64_t damageToEnemy(bool isRanged, std::optional<WeaponGroup> group) const;

    std::shared_ptr<const Enemy> enemy;   // never null
};

}
