#pragma once
// The quest pages as a player meets them: pushed over a page standing for the action page,
// on the shared player, read and tapped through the screen driver with a screen reader.
#include "kit/Accessibility.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/StateClasses.hpp"
#include "state/pages/PlayerPagesFixture.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class QuestPagesFixture : public PlayerPagesFixture {
protected:
    void SetUp() override
    {
        PlayerPagesFixture::SetUp();
        installSharedPlayer();
        registerQuestPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
    }

    static PlayerQuests& quests() { return *Player::shared().quests; }

    // Puts the player on a square of the realm. The Infinite gets a small map of one
    // environment.
    static void standAt(MapType realm, std::int64_t row, std::int64_t column,
                        MapEnvironType infiniteEnviron = MapEnvironType::castle)
    {
        auto& location = *Player::shared().location;
        if (realm == MapType::mapInfinite) {
            location.infiniteLocation->mapLayout = makeLayout(
                std::vector<std::vector<MapEnvironType>>(20, std::vector<MapEnvironType>(20, infiniteEnviron)));
        }
        location.mapIndex = mapIndex(realm);
        location.rowIndex = row;
        location.columnIndex = column;
    }
};

}
