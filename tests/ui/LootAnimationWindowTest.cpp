/*
 * Checks a loot overlay that opens its own window above the status bar, scatters pictures, flies
 * them to an end point, then reports completion and drops the window. The fixture's driver
 * supplies the application window the overlay depends on, and show() passes a completion that
 * counts its calls. Tests read the pictures' state from the overlay's root view, then step the
 * clock to just before and exactly onto the end of the flight.
 */
#include "ui/LootAnimationWindow.hpp"

#include "items/FoodItem.hpp"
#include "kit/Application.hpp"
#include "kit/Log.hpp"
#include "kit/Resources.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Window.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/ItemAnimationView.hpp"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace tarnix {

using testsupport::GameTest;

namespace {

std::shared_ptr<Item> food(FoodItemType type, std::int64_t count)
{
    return std::make_shared<FoodItem>(type, count);
}

// Needs loot.window to be set. The cast to a reference throws on a view of another type, and the
// result lives no longer than the overlay's view.
ItemAnimationView& flyIn(const LootAnimationWindow& loot)
{
    return dynamic_cast<ItemAnimationView&>(loot.window->rootViewController()->view());
}

}

class LootAnimationWindowTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        kit::Resources::shared().add("berry");
        screen = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::ViewController>());
    }
    void show(std::vector<std::shared_ptr<Item>> items)
    {
        loot->showLoot(items, [this] { ++completions; }, centre, end);
    }

    std::unique_ptr<kit::testing::ScreenDriver> screen;
    std::shared_ptr<LootAnimationWindow> loot = std::make_shared<LootAnimationWindow>();
    int completions = 0;
    const kit::Point centre{195, 422};
    const kit::Point end{195, 804};
};

TEST(ItemAnimationView, pictureCountGrowsByOrderOfMagnitude)
{
    // Small counts map one to one, then growth flattens: 150 gives 11, 999 gives 19, 1000 gives
    // 20. Zero and negative counts give none, and the number stays at 30 even for INT64_MAX.
    for (auto [count, pictures] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {-5, 0}, {0, 0}, {1, 1}, {9, 9}, {10, 10}, {150, 11}, {999, 19}, {1000, 20}, {99999, 29},
             {100000, 30}, {INT64_MAX, 30}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ItemAnimationView::pictureCount(count), pictures);
    }
}

TEST_F(LootAnimationWindowTest, picturesScatterInsideTheScreenThenCompleteOnceAndTheWindowGoes)
{
    show({food(FoodItemType::berry, 1), food(FoodItemType::water, 2)});
    ASSERT_TRUE(loot->window);
    EXPECT_FALSE(loot->window->hidden);
    EXPECT_EQ(loot->window->windowLevel, kit::Window::levelStatusBar + 1);
    EXPECT_EQ(kit::Application::shared().keyWindow(), &screen->window());   // the overlay is not read
    auto& view = flyIn(*loot);
    ASSERT_EQ(view.itemAnimations.size(), 3u);
    EXPECT_EQ(view.itemAnimations[0].imageName, "berry");
    EXPECT_NE(view.itemAnimations[1].id, view.itemAnimations[2].id);
    for (const auto& picture : view.itemAnimations) {
        // Wholly inside the screen less 5 % on every side.
        EXPECT_EQ(picture.size, 100);
        // A position is the picture's centre, so half of its 100 points is taken off or added. On
        // a 390 by 844 screen 5 % is 19.5 and 42.2, which leaves 19.5 to 370.5 across and 42.2 to
        // 801.8 down.
        EXPECT_GE(picture.position.x - 50, 19.5);
        EXPECT_LE(picture.position.x + 50, 370.5);
        EXPECT_GE(picture.position.y - 50, 42.2);
        EXPECT_LE(picture.position.y + 50, 801.8);
    }

    screen->advance(0.3);
    // The state already holds the final place and size although the flight lasts until 1.05.
    EXPECT_EQ(view.itemAnimations[2].position, end);
    EXPECT_EQ(view.itemAnimations[2].size, 20);
    screen->advance(0.749);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(view.itemAnimations[0].isVisible);
    screen->advance(0.001);
    EXPECT_EQ(completions, 1);
    screen->runPending();
    EXPECT_FALSE(loot->window);
    EXPECT_EQ(kit::Application::shared().windows().size(), 0u);
    // A further five seconds would expose a timer that fired the completion again.
    screen->advance(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(LootAnimationWindowTest, nothingToShowCompletesAtOnceAndLeavesNoWindow)
{
    show({food(FoodItemType::berry, 0)});
    // The clock has not moved since show(), so the completion ran inside the call itself.
    EXPECT_EQ(completions, 1);
    screen->runPending();
    EXPECT_FALSE(loot->window);
    EXPECT_TRUE(kit::Application::shared().windows().empty());
}

TEST_F(LootAnimationWindowTest, overlappingFlyInsEachTakeDownTheirOwnWindow)
{
    show({food(FoodItemType::berry, 1)});
    // This copy keeps the first window alive, so its hidden flag can still be read after the
    // overlay has moved on to the second.
    const auto first = loot->window;
    screen->advance(0.5);
    show({food(FoodItemType::berry, 1)});
    const auto second = loot->window;
    // The first flight runs from 0 to 1.05 and the second from 0.5 to 1.55. At 1.05 the ending
    // flight must hide its own window, not whichever one loot->window names by then.
    screen->advance(0.55);   // the first ends
    screen->runPending();
    EXPECT_TRUE(first->hidden);
    EXPECT_EQ(loot->window, second);
    EXPECT_FALSE(second->hidden);
    screen->advance(0.5);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(loot->window);
    EXPECT_TRUE(kit::Application::shared().windows().empty());
}

TEST_F(LootAnimationWindowTest, aScreenSmallerThanAPictureScattersToTheAreasCorner)
{
    kit::setMainScreenBounds(kit::Rect::make(0, 0, 80, 60));
    show({food(FoodItemType::berry, 2)});
    // The margins are 4 and 3, leaving an area of 72 by 54 that cannot hold a picture of 100. With
    // no room to scatter, each centre falls on the area's corner plus half a picture: 54, 53.
    for (const auto& picture : flyIn(*loot).itemAnimations) EXPECT_EQ(picture.position, (kit::Point{4 + 50, 3 + 50}));
}

TEST_F(LootAnimationWindowTest, withoutAnApplicationWindowItOnlyWritesALine)
{
    screen.reset();
    kit::Application::shared().setKeyWindow(nullptr);
    kit::Console::startCapture();
    show({food(FoodItemType::berry, 1)});
    EXPECT_THAT(kit::Console::captured(), ::testing::ElementsAre("No window scene found!"));
    kit::Console::stopCapture();
    EXPECT_FALSE(loot->window);
    // Two seconds is past the usual 1.05, so the completion is not merely late here: it is not
    // called at all.
    kit::RunLoop::main().advance(2);
    EXPECT_EQ(completions, 0);
}

}
