#pragma once
// The player's quest book, saved with the player: the active quests, the offers the castles
// remember and how many quests were completed. For now it keeps only the count; the quest
// lists come with the quests themselves.
#include "kit/KeyedArchiver.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class PlayerQuests final : public kit::Coding {
public:
    PlayerQuests() = default;

    static std::shared_ptr<PlayerQuests> decode(kit::KeyedUnarchiver& coder);
    std::string className() const override { return "tarnix.PlayerQuests"; }
    // Writes both quest lists, empty, so that the saved form is complete.
    void encode(kit::KeyedArchiver& coder) const override;

    std::int64_t questsCompletedCount = 0;

    static constexpr const char* playerActiveQuestsKey = "playerActiveQuestsKey";
    static constexpr const char* playerQuestsCompletedCountKey = "playerQuestsCompletedCountKey";
    static constexpr const char* playerLastOfferedQuestsKey = "playerLastOfferedQuestsKey";   // older; never used
    static constexpr const char* playerLastOfferedQuestsCollectionKey = "playerLastOfferedQuestsCollectionKey";
};

}
