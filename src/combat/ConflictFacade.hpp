#pragma once
// One fight's dice: the five chances fixed at the start (and again when the battle page
// announces the melee odds), the player's and the enemy's attacks with their damage, the
// enemy's blocks in a row, and the record of the unfinished fight after every landed blow.
// The battle page keeps one for as long as it shows the fight.
#include "combat/ConflictCalculator.hpp"
#include "items/WeaponGroup.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnix {

class CombatPlayer;
class Enemy;

class ConflictFacade {
public:
    // Works the chances out at once, with no weapon group.
    ConflictFacade(std::shared_ptr<CombatPlayer> player, std::shared_ptr<Enemy> enemy);

    // A new calculator and the five chances, in the order they are stored.
    void setUpPercentages(std::optional<WeaponGroup> group);
    // The damage dealt, 0 for a miss. A landed blow lowers the enemy's health and saves
    // the fight; with a Defence Melting Potion working, a swing after two misses in a row
    // always lands.
    std::int64_t playerAttack(bool isRanged, bool isCritical, bool isForcedHit, std::optional<WeaponGroup> group);
    // The damage taken, 0 for a block. One unblocked blow in 50 from an enemy of level 2
    // or more is critical: 2.1 times the damage.
    std::int64_t enemyAttack();
    // Keeps the enemy's index and health as the unfinished fight and saves the game.
    void saveLastEnemy();

    std::int64_t rangedHitSuccessPercentage = 0;
    std::int64_t meleeHitSuccessPercentage = 0;
    std::int64_t defendSuccessPercentage = 0;
    std::int64_t fleeSuccessPercentage = 0;   // the battle page raises it after failed attempts
    std::int64_t sneakDifficultyPercentage = 0;
    std::int64_t enemyBlocksInARow = 0;       // the player's misses since the last landed blow
    bool isEnemyCriticalHitActive = false;    // the battle page reads and clears it
    std::shared_ptr<CombatPlayer> player;     // never null
    std::shared_ptr<Enemy> enemy;             // never null
    std::optional<ConflictCalculator> conflictCalculator;   // present once made
    std::int64_t fleeAttempts = 0;            // failed flee attempts, kept by the battle page
};

}
