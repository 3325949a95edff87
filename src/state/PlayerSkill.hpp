#pragma once
// The player's four fighting skills. A skill is never stored: each read works it out afresh
// from the shared player's equipment and class, so a change shows at the next read.
#include "kit/Color.hpp"
#include "core/StatType.hpp"

#include <cstdint>
#include <string>

namespace tarnix {

class PlayerSkill {
public:
    PlayerSkill() = default;
    virtual ~PlayerSkill() = default;

    // The skill as the player sees it: bonus + 100.
    virtual std::int64_t value() const;
    // What equipment and class add.
    virtual std::int64_t bonus() const { return 0; }
    virtual StatType statType() const { return StatType::health; }
    virtual std::string displayName() const { return ""; }
    virtual std::string hint() const { return ""; }
    virtual std::string explanation() const { return ""; }
    virtual std::string imageName() const { return ""; }
    virtual kit::Color color() const { return kit::Color::systemGray(); }

    static constexpr std::int64_t baseValue = 100;
};

class AttackMeleeSkill final : public PlayerSkill {
public:
    // Ten times as much while the developer's strong-man switch is on.
    std::int64_t value() const override;
    std::int64_t bonus() const override { return meleeWeaponBonus(); }
    StatType statType() const override { return StatType::attackMelee; }
    std::string displayName() const override { return "Melee"; }
    std::string hint() const override { return "Increases melee damage dealt & improves gathering efficiency."; }
    std::string explanation() const override;
    std::string imageName() const override { return "attackMelee"; }
    kit::Color color() const override { return kit::Color::systemRed(); }

    // The first equipped weapon that is not a bow, scaled by the class.
    static std::int64_t meleeWeaponBonus();
};

class AttackRangedSkill final : public PlayerSkill {
public:
    // Ten times as much while the developer's strong-man switch is on.
    std::int64_t value() const override;
    std::int64_t bonus() const override { return rangedWeaponBonus(); }
    StatType statType() const override { return StatType::attackRanged; }
    std::string displayName() const override { return "Ranged"; }
    std::string hint() const override { return "Increases damage done by ranged attacks."; }
    std::string explanation() const override;
    std::string imageName() const override { return "attackRanged"; }
    kit::Color color() const override { return kit::Color::systemOrange(); }

    // The first equipped bow, scaled by the class.
    static std::int64_t rangedWeaponBonus();
};

class DefenceSkill final : public PlayerSkill {
public:
    std::int64_t bonus() const override { return armourDefenceBonus(); }
    StatType statType() const override { return StatType::defence; }
    std::string displayName() const override { return "Defence"; }
    std::string hint() const override { return "Reduces health lost when hunting or fighting."; }
    std::string explanation() const override;
    std::string imageName() const override { return "defence"; }
    kit::Color color() const override { return kit::Color::systemPurple(); }

    // The best shield owned, equipped or not, scaled by the class.
    static std::int64_t armourDefenceBonus();
};

class StealthSkill final : public PlayerSkill {
public:
    std::int64_t bonus() const override { return cloakStealthBonus(); }
    StatType statType() const override { return StatType::stealth; }
    std::string displayName() const override { return "Stealth"; }
    std::string hint() const override { return "Helps you sneak up to & flee away from enemies."; }
    std::string explanation() const override;
    std::string imageName() const override { return "stealth"; }
    kit::Color color() const override { return kit::Color::systemYellow(); }

    // The highest-tier cloak owned, equipped or not, scaled by the class.
    static std::int64_t cloakStealthBonus();
};

}
