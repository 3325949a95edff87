#pragma once
// What the fight and loot rules read and change of the shared player: the four fighting
// values, the inventory, the record of an unfinished fight, the health an enemy's blow
// takes, the enhancement chosen, and saving the game. The game's player installs its own
// link; until then a standalone player stands in, which tests fill directly. The square and
// the items held come through WorldPlayer, as for the world rules.
#include "core/StatType.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class LastEnemy;
class PlayerInventory;

class CombatPlayer {
public:
    virtual ~CombatPlayer() = default;

    // Each skill's value as the stats page shows it: its bonus + 100, the two attacks ten
    // times as much under the developer's strong-man switch. Read at every call, so a change
    // of gear counts at once.
    virtual std::int64_t meleeAttack() const = 0;
    virtual std::int64_t rangedAttack() const = 0;
    virtual std::int64_t defence() const = 0;
    virtual std::int64_t stealth() const = 0;

    virtual PlayerInventory& inventory() = 0;
    virtual LastEnemy& lastEnemy() = 0;
    // Changes the vital stats, each kept within its bounds.
    virtual void applyStatImpacts(const std::vector<StatImpact>& impacts) = 0;
    // The enhancements that change fight loot.
    virtual bool isFighter() const = 0;
    virtual bool isEnchanter() const = 0;
    // Saves the whole game, once the answer to the player's command is out.
    virtual void save() = 0;

    static CombatPlayer& current();
    // The installed player itself, for what holds on to it through a fight.
    static std::shared_ptr<CombatPlayer> installed();
    static void install(std::shared_ptr<CombatPlayer> player);
};

// A player of its own: values, an inventory and a record that tests set, with the impacts
// applied and the saves counted rather than carried out.
class StandaloneCombatPlayer final : public CombatPlayer {
public:
    StandaloneCombatPlayer();

    std::int64_t meleeAttack() const override { return meleeAttackValue; }
    std::int64_t rangedAttack() const override { return rangedAttackValue; }
    std::int64_t defence() const override { return defenceValue; }
    std::int64_t stealth() const override { return stealthValue; }
    PlayerInventory& inventory() override { return *playerInventory; }
    LastEnemy& lastEnemy() override { return *lastEnemyRecord; }
    void applyStatImpacts(const std::vector<StatImpact>& impacts) override;
    bool isFighter() const override { return fighter; }
    bool isEnchanter() const override { return enchanter; }
    void save() override { ++saveCount; }

    std::int64_t meleeAttackValue = 100;
    std::int64_t rangedAttackValue = 100;
    std::int64_t defenceValue = 100;
    std::int64_t stealthValue = 100;
    std::shared_ptr<PlayerInventory> playerInventory;   // never null
    std::shared_ptr<LastEnemy> lastEnemyRecord;         // never null
    std::vector<StatImpact> appliedImpacts;             // every impact, in order
    bool fighter = false;
    bool enchanter = false;
    std::int64_t saveCount = 0;
};

}
