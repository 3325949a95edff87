#pragma once
// What the world rules read and write of the shared player: the player's location, what
// the inventory holds, and the redraw marks the map page reads. The game's player installs
// its own link; until then a standalone player stands in, which tests fill directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnix {

class PlayerLocation;

class WorldPlayer {
public:
    virtual ~WorldPlayer() = default;

    virtual PlayerLocation& location() = 0;
    // Whether some item of that kind is held, whatever its count.
    virtual bool holdsItem(std::string_view itemId) const = 0;
    // Whether some item of the mounts family is held.
    virtual bool holdsMount() const = 0;
    virtual void setInfiniteMapRefreshNeeded() = 0;
    virtual void setAtlantisOrHiveMapSectionRefreshNeeded() = 0;

    static WorldPlayer& current();
    static void install(std::shared_ptr<WorldPlayer> player);
};

// A player of its own: a location, a list of held item kinds and the two redraw marks.
class StandaloneWorldPlayer final : public WorldPlayer {
public:
    StandaloneWorldPlayer();

    PlayerLocation& location() override;
    bool holdsItem(std::string_view itemId) const override;
    bool holdsMount() const override;
    void setInfiniteMapRefreshNeeded() override;
    void setAtlantisOrHiveMapSectionRefreshNeeded() override;

    std::shared_ptr<PlayerLocation> playerLocation;
    std::vector<std::string> itemIds;
    bool isInfiniteMapRefreshNeeded = false;
    bool isAtlantisOrHiveMapSectionRefreshNeeded = false;
};

}
