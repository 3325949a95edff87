#pragma once
// A fresh game with a standalone player whose location, items and generated map the
// world tests set directly.
#include "support/GameTest.hpp"
#include "world/MapEnviron.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldClasses.hpp"
#include "world/WorldPlayer.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class WorldTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerWorldClasses();
        WorldPlayer::install(player);
    }

    PlayerLocation& location() { return *player->playerLocation; }

    void standAt(MapType mapType, std::int64_t row, std::int64_t column)
    {
        location().mapIndex = mapIndex(mapType);
        location().rowIndex = row;
        location().columnIndex = column;
    }

    // Makes the player's generated map these rows, so that any environment can be placed
    // exactly where a test wants it.
    void giveGeneratedMap(const std::vector<std::vector<MapEnvironType>>& rows)
    {
        location().infiniteLocation->mapLayout = makeLayout(rows);
    }

    std::shared_ptr<StandaloneWorldPlayer> player = std::make_shared<StandaloneWorldPlayer>();
};

}
