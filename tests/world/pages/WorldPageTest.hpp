#pragma once
// The world's pages on the shared player: every saved class known, the world rules reading
// the shared player, the pages registered, every sound shipping and a screen reader running.
#include "kit/Accessibility.hpp"
#include "kit/Audio.hpp"
#include "kit/Storyboards.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"
#include "world/PlayerLocation.hpp"
#include "world/pages/WorldPages.hpp"

#include <string>
#include <vector>

namespace tarnix {

class WorldPageTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        registerStateClasses();
        installSharedPlayer();
        registerWorldPages(kit::Storyboards::shared());
        kit::Audio::setResourceExists([](const std::string&) { return true; });
        kit::Accessibility::setVoiceOverRunning(true);
    }

    static PlayerLocation& location() { return *Player::shared().location; }

    static void standIn(MapType realm, std::int64_t row, std::int64_t column)
    {
        location().mapIndex = mapIndex(realm);
        location().rowIndex = row;
        location().columnIndex = column;
    }

    // The sounds started since the last call, as the front end says them ("sound: name").
    static std::vector<std::string> soundsPlayed()
    {
        std::vector<std::string> sounds;
        for (const auto& event : kit::Audio::events()) {
            if (event.kind == kit::AudioEvent::Kind::play) sounds.push_back(kit::Audio::describe(event));
        }
        kit::Audio::clearEvents();
        return sounds;
    }
};

}
