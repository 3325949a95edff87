#pragma once
// One of the player's four vital stats: a saved whole number kept between 0 and a maximum,
// with the texts, picture and colour the stats page shows it by. The stored value may lie
// above the maximum (the maximum can shrink, and a save may hold more); every change is held
// between 0 and a ceiling, and reads go through currentValue.
#include "kit/Color.hpp"
#include "kit/KeyedArchiver.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class PlayerStat : public kit::Coding {
public:
    explicit PlayerStat(std::int64_t value);

    // Adds the amount, then holds the value between 0 and the maximum.
    virtual void changeValue(std::int64_t amount);
    // Sets the value, held between 0 and the maximum.
    void setValue(std::int64_t value);
    // Sets the value, held between 0 and the ceiling whatever the maximum.
    void setValueUpTo(std::int64_t value, std::int64_t ceiling);
    virtual std::string displayName() const { return ""; }
    virtual std::string shortDescription() const { return ""; }
    virtual std::string fullDescription() const { return ""; }
    virtual std::string imageName() const { return ""; }
    virtual std::int64_t maximumValue() const;
    // The stored value, never above the maximum.
    virtual std::int64_t currentValue() const;
    // The value as stored and saved, which may lie above the maximum.
    std::int64_t storedValue() const { return _currentValue; }
    virtual kit::Color colour() const { return kit::Color::systemGray(); }
    virtual std::int64_t maximumBonus() const { return 0; }

    void encode(kit::KeyedArchiver& coder) const override;

    static constexpr const char* currentValueStatKey = "currentValueStatKey";
    static constexpr std::int64_t baseMaximum = 100;

protected:
    // The value under currentValueStatKey, 100 when missing or unreadable.
    static std::int64_t decodedValue(const kit::KeyedUnarchiver& coder);

private:
    std::int64_t _currentValue;
};

class FoodStat final : public PlayerStat {
public:
    using PlayerStat::PlayerStat;
    static std::shared_ptr<FoodStat> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.FoodStat"; }

    std::string displayName() const override { return "Food"; }
    std::string shortDescription() const override { return "Go to Inventory to eat food."; }
    std::string fullDescription() const override;
    std::string imageName() const override { return "food"; }
    kit::Color colour() const override { return kit::Color::darkGray(); }
};

class WaterStat final : public PlayerStat {
public:
    using PlayerStat::PlayerStat;
    static std::shared_ptr<WaterStat> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.WaterStat"; }

    std::string displayName() const override { return "Water"; }
    std::string shortDescription() const override { return "Drink fresh water from streams & lakes to help thirst."; }
    std::string fullDescription() const override;
    std::string imageName() const override { return "waterStat"; }
    kit::Color colour() const override { return kit::Color::systemBlue(); }
};

class StaminaStat final : public PlayerStat {
public:
    using PlayerStat::PlayerStat;
    static std::shared_ptr<StaminaStat> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.StaminaStat"; }

    std::string displayName() const override { return "Stamina"; }
    std::string shortDescription() const override { return "Sleep to increase this."; }
    std::string fullDescription() const override;
    std::string imageName() const override { return "stamina"; }
    kit::Color colour() const override { return kit::Color::systemOrange(); }
    std::int64_t maximumBonus() const override { return staminaBonus(); }

    // From the shared player's magic items: 15 with "staminaBonus", else 30 with
    // "staminaBonusB", else 0.
    static std::int64_t staminaBonus();
};

class HealthStat final : public PlayerStat {
public:
    using PlayerStat::PlayerStat;
    static std::shared_ptr<HealthStat> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.HealthStat"; }

    // Unchanged while the developer's invincibility switch is on.
    void changeValue(std::int64_t amount) override;
    std::string displayName() const override { return "Health"; }
    std::string shortDescription() const override { return "You pass out when it reaches zero."; }
    std::string fullDescription() const override;
    std::string imageName() const override { return "health"; }
    kit::Color colour() const override { return kit::Color::systemGreen(); }
    // 3 for each achievement crystal the shared player holds.
    std::int64_t maximumBonus() const override;
};

// The count of the shared player's achievement crystals: the first "achievement" entry's.
std::int64_t achievementCount();

}
