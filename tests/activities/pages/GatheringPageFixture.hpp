#pragma once
// The gathering page on the action page's stack, on a square of a chosen land.
#include "activities/ActivitiesTest.hpp"
#include "activities/pages/GatheringPages.hpp"
#include "activities/pages/GatheringViewController.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"

#include <memory>
#include <vector>

namespace tarnix {

class GatheringPageFixture : public ActivitiesTest {
protected:
    void SetUp() override
    {
        ActivitiesTest::SetUp();
        registerGatheringPages(kit::Storyboards::shared());
        kit::Accessibility::setVoiceOverRunning(true);
    }

    // Puts the player on the first square of that land in The Beyond.
    static void standOn(MapEnvironType land)
    {
        for (std::int64_t row = 0; row < 100; ++row) {
            for (std::int64_t column = 0; column < 100; ++column) {
                if (MapQueries::shared().mapEnviron(MapType::map1, row, column)->mapEnvironType != land) continue;
                standIn(MapType::map1, row, column);
                return;
            }
        }
        FAIL() << "no such square";
    }

    // An experienced, fed player: the full grid, with shapes.
    static void feedAndUnlock()
    {
        UserDefaultsFacade::setBool(inventoryTabUnlockedKey, true);
        Player::shared().stats->food->changeValue(100);
    }

    void open()
    {
        page = kit::Storyboard("Actions").instantiate<GatheringViewController>("GatheringViewController");
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        stack->pushViewController(page, false);
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    }

    // Opens the page on a grid of one kind, bare ground but where `kinds` lists (row, column).
    void openOn(GatherHuntEnvironType fill, const std::vector<std::pair<int, int>>& kinds = {},
                GatherHuntEnvironType ground = GatherHuntEnvironType::grass)
    {
        open();
        const auto rows = static_cast<std::size_t>(page->rowCount);
        const auto columns = static_cast<std::size_t>(page->columnCount);
        screen.reset();
        stack.reset();
        page.reset();
        std::vector<std::vector<GatherHuntEnvironType>> grid(rows, std::vector<GatherHuntEnvironType>(columns,
                                                                kinds.empty() ? fill : ground));
        for (const auto& [row, column] : kinds) grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = fill;
        location().gatherMapGrid = grid;
        open();
    }

    GatheringPieceView& tile(int row, int column) const { return *page->tileAt(row, column); }

    // Holds a tile down for as long as a player would to mine it.
    void hold(int row, int column, double seconds)
    {
        auto* button = tile(row, column).foregroundImageButton;
        button->longPress(kit::GestureState::began);
        screen->advance(seconds);
        button->longPress(kit::GestureState::ended);
    }

    std::shared_ptr<GatheringViewController> page;
    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}
