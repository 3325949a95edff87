#pragma once
// The gathering and hunting rules on the shared player, with a scripted random source.
#include "kit/Random.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"
#include "world/MapType.hpp"
#include "world/PlayerLocation.hpp"

#include <cstdint>
#include <vector>

namespace tarnix {

class ActivitiesTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerStateClasses();
        installSharedPlayer();
    }

    static PlayerLocation& location() { return *Player::shared().location; }

    static void standIn(MapType realm, std::int64_t row, std::int64_t column)
    {
        location().mapIndex = mapIndex(realm);
        location().rowIndex = row;
        location().columnIndex = column;
    }

    // The draws the rules take next, in order; a sentinel after them shows how many were used.
    static void script(std::vector<std::int64_t> draws)
    {
        draws.push_back(sentinel);
        kit::Random::script(std::move(draws));
    }
    // How many scripted draws were taken, sentinel excluded.
    static std::size_t drawsTaken(std::size_t scripted) { return scripted + 1 - kit::Random::scriptedLeft(); }

    static constexpr std::int64_t sentinel = 999983;
};

}
