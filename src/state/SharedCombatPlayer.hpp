#pragma once
// What the fight and loot rules see of the shared player. Each call reads Player::shared()
// afresh, so a loaded or reset game is seen at once.
#include "combat/CombatPlayer.hpp"

namespace tarnix {

class SharedCombatPlayer final : public CombatPlayer {
public:
    std::int64_t meleeAttack() const override;
    std::int64_t rangedAttack() const override;
    std::int64_t defence() const override;
    std::int64_t stealth() const override;
    PlayerInventory& inventory() override;
    LastEnemy& lastEnemy() override;
    void applyStatImpacts(const std::vector<StatImpact>& impacts) override;
    bool isFighter() const override;
    bool isEnchanter() const override;
    void save() override;
};

}
