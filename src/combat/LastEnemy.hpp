#pragma once
// The unfinished fight: the enemy's index and its remaining health, saved with the player
// so that the next fight can resume it. Either value at 0 means no fight is waiting.
#include "kit/KeyedArchiver.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class LastEnemy final : public kit::Coding {
public:
    static std::shared_ptr<LastEnemy> decode(kit::KeyedUnarchiver& coder);

    std::string className() const override { return "tarnix.LastEnemy"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::int64_t currentEnemyIndex = 0;
    std::int64_t currentEnemyHealth = 0;

    static constexpr const char* currentEnemyIndexKey = "playerCurrentEnemyIndexAug2025Key";
    static constexpr const char* currentEnemyHealthKey = "playerCurrentEnemyHealthAug2025Key";
};

}
