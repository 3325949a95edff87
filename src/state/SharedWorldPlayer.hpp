#pragma once
// What the world rules see of the shared player: its location, what its inventory holds and
// the map page's redraw flags. Each call reads Player::shared() afresh, so a loaded or reset
// game is seen at once.
#include "world/WorldPlayer.hpp"

namespace tarnix {

class SharedWorldPlayer final : public WorldPlayer {
public:
    PlayerLocation& location() override;
    bool holdsItem(std::string_view itemId) const override;
    bool holdsMount() const override;
    void setInfiniteMapRefreshNeeded() override;
    void setAtlantisOrHiveMapSectionRefreshNeeded() override;
};

}
