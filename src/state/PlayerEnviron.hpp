#pragma once
// The player's surroundings that must survive a restart: the fight left unfinished.
#include "kit/KeyedArchiver.hpp"

#include <memory>
#include <string>

namespace tarnix {

class LastEnemy;

class PlayerEnviron final : public kit::Coding {
public:
    PlayerEnviron();

    static std::shared_ptr<PlayerEnviron> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerEnviron"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::shared_ptr<LastEnemy> lastEnemy;   // never null

    static constexpr const char* lastEnemyKey = "playerLastEnemyKey";
};

}
