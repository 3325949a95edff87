#pragma once
// What the quest rules see of the shared player: its level, experience, inventory, square
// and journal. Each call reads Player::shared() afresh, so a loaded or reset game is seen
// at once.
#include "quests/QuestPlayer.hpp"

namespace tarnix {

class SharedQuestPlayer final : public QuestPlayer {
public:
    std::int64_t level() const override;
    void addXp(std::int64_t amount) override;
    PlayerInventory& inventory() override;
    const PlayerLocation& location() const override;
    PlayerJournal& journal() override;
};

}
