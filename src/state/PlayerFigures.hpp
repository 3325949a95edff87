#pragma once
// Counters of the player's record that are saved with the player.
#include "kit/KeyedArchiver.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class PlayerFigures final : public kit::Coding {
public:
    PlayerFigures() = default;

    static std::shared_ptr<PlayerFigures> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerFigures"; }
    void encode(kit::KeyedArchiver& coder) const override;

    std::int64_t pvpWinCount = 0;   // turn-based matches won against other players

    static constexpr const char* playerPvpWinCountKey = "playerPvpWinCountKey";
};

}
